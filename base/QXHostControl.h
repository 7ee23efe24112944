#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace quire {

// An object of the host embedded in a document (a window of its toolkit), made by class name.
class TQXHostControl {
public:
  virtual ~TQXHostControl() = default;
  virtual std::string ClassName() const = 0;
  // Size in pixels at the style resolution.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetVisible(bool Visible) = 0;
  // Restores the properties from their serialized form; false when they cannot be read, which
  // leaves the control as it was.
  virtual bool LoadProperties(std::string_view Bytes) = 0;
  virtual std::string SaveProperties() const = 0;
};

// The control classes documents may name: the host registers each with the function that makes
// it. No control is ever made for a name that was not registered.
class TQXControlFactory {
public:
  using TCreator = std::function<std::unique_ptr<TQXHostControl>()>;

  void Register(const std::string& ClassName, TCreator Creator);
  void Unregister(const std::string& ClassName);
  bool IsRegistered(std::string_view ClassName) const;
  // A new control of the class; null when the class is not registered.
  std::unique_ptr<TQXHostControl> Create(std::string_view ClassName) const;

private:
  std::map<std::string, TCreator, std::less<>> FCreators;
};

// The process-wide factory; empty until the host fills it.
TQXControlFactory& ControlFactory();

} // namespace quire
