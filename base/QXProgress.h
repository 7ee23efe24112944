#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace quire {

class TCustomQXData;

enum TQXProgressStage : uint8_t { qxpgStarting, qxpgRunning, qxpgEnding };

using TQXProgressEvent =
    std::function<void(TCustomQXData& Sender, TQXProgressStage Stage, int Percent)>;

// The progress of one long operation over Total bytes: a start report, a running report
// whenever the percentage changes, and an end report. Operations over at most 1,000,000 bytes
// report nothing.
class TQXProgress {
public:
  TQXProgress(TCustomQXData& Sender, const TQXProgressEvent& Event, size_t Total);
  TQXProgress(const TQXProgress&) = delete;
  TQXProgress& operator=(const TQXProgress&) = delete;
  ~TQXProgress();

  void Update(size_t Done);

private:
  TCustomQXData& FSender;
  const TQXProgressEvent* FEvent; // null when nothing is reported
  size_t FTotal;
  int FPercent = -1;
};

} // namespace quire
