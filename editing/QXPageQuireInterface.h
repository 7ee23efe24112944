#pragma once

namespace quire {

class TQXCanvas;

// What a view that a page editor hosts asks of it: the canvas documents are measured on (the
// page editor's), and pagination after its document was formatted or formatted again. A view
// without a page editor has none, and formats to its own width.
class IQXPageQuireInterface {
public:
  virtual ~IQXPageQuireInterface() = default;
  virtual TQXCanvas* GetFormatCanvas() = 0;
  virtual void Paginate() = 0;
};

} // namespace quire
