/*
 * Turns host calls into records in public members for a test to inspect; nothing here clears the
 * lists except RunPosted, which drains Posted. Caret calls are logged even when no caret exists.
 */
#include "platform/QXHeadlessHost.h"

namespace quire {

void TQXHeadlessHost::InvalidateRect(const TRect* Rect) {
  Invalidated.push_back(Rect ? std::optional<TRect>(*Rect) : std::nullopt);
}

void TQXHeadlessHost::SetCursor(int Cursor) {
  Cursors.push_back(Cursor);
}

void TQXHeadlessHost::CreateCaret(int32_t Width, int32_t Height) {
  CaretCalls.push_back("create " + std::to_string(Width) + "x" + std::to_string(Height));
  Caret = TRect{0, 0, Width, Height};
  CaretShown = false;
}

void TQXHeadlessHost::SetCaretPos(int32_t X, int32_t Y) {
  CaretCalls.push_back("pos " + std::to_string(X) + "," + std::to_string(Y));
  // Moving keeps the size: a 2x16 caret sent to 5,7 becomes 5,7,7,23.
  if (Caret)
    Caret = TRect{X, Y, X + Caret->Width(), Y + Caret->Height()};
}

void TQXHeadlessHost::ShowCaret() {
  CaretCalls.push_back("show");
  // Showing before CreateCaret has no lasting effect, as a new caret starts hidden.
  CaretShown = Caret.has_value();
}

void TQXHeadlessHost::HideCaret() {
  CaretCalls.push_back("hide");
  CaretShown = false;
}

void TQXHeadlessHost::DestroyCaret() {
  CaretCalls.push_back("destroy");
  Caret.reset();
  CaretShown = false;
}

void TQXHeadlessHost::SetCaretBlinkTime(int BlinkTime) {
  CaretCalls.push_back("blink " + std::to_string(BlinkTime));
}

void TQXHeadlessHost::ScrollTo(int32_t X, int32_t Y) {
  Scrolls.push_back({X, Y});
}

void TQXHeadlessHost::SetScrollBar(TQXScrollBarKind Bar, int32_t Max, int32_t Page,
                                   int32_t Position, bool Visible) {
  Bars[Bar] = {Max, Page, Position, Visible};
}

void TQXHeadlessHost::ScrollWindow(int32_t Dx, int32_t Dy) {
  WindowMoves.push_back({Dx, Dy});
}

void TQXHeadlessHost::RunPosted() {
  while (!Posted.empty()) {
    // Moved out and erased before the call, since the message may post more and reallocate the
    // vector under itself. A message that always reposts itself keeps the loop running forever.
    std::function<void()> Message = std::move(Posted.front());
    Posted.erase(Posted.begin());
    Message();
  }
}

} // namespace quire
