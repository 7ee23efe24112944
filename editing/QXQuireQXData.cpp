/*
 * Answers the layout's questions about style, note text and offsets from the view, and passes
 * scrolling and sizes back to it. Without a view the base class serves, except that
 * AdjustVScrollUnits does nothing.
 */
#include "editing/QXQuireQXData.h"

#include "editing/QXQuire.h"

namespace quire {

TQXStyle* TQuireQXData::GetQXStyle() const {
  // A view without a style sheet gives null here; the document's own is not tried.
  return FView ? FView->Style() : TQXPlainFormattedData::GetQXStyle();
}

std::u16string TQuireQXData::GetNoteText() const {
  return FView ? FView->NoteText : TQXPlainFormattedData::GetNoteText();
}

int32_t TQuireQXData::GetVOffs() const {
  if (!FView)
    return TQXPlainFormattedData::GetVOffs();
  // Negative when a short document stands lower: at unit 0 with an extra offset of 40 the result
  // is -40.
  return Saturated(int64_t{FView->VPos()} * FView->SmallStep() - FView->ExtraVOffset());
}

int32_t TQuireQXData::GetHOffs() const {
  return FView ? FView->HPos() : TQXPlainFormattedData::GetHOffs();
}

void TQuireQXData::SetDocumentAreaSize(int32_t Width, int32_t Height, bool UpdateH) {
  TQXPlainFormattedData::SetDocumentAreaSize(Width, Height, UpdateH);
  if (FView)
    FView->SetDocumentAreaSize(Width, Height, UpdateH);
}

void TQuireQXData::AdjustVScrollUnits() {
  if (FView)
    FView->AdjustVScrollUnits(DocumentHeight);
}

void TQuireQXData::ScrollTo(int32_t Y, bool Redraw) {
  if (FView)
    FView->ScrollTo(Y, Redraw);
  else
    TQXPlainFormattedData::ScrollTo(Y, Redraw);
}

void TQuireQXData::HScrollTo(int32_t X) {
  if (FView)
    FView->SetHPos(X);
  else
    TQXPlainFormattedData::HScrollTo(X);
}

void TQuireQXData::ShowRectangle(const TRect& R) {
  TQXPlainFormattedData::ShowRectangle(R);
  if (!FView)
    return;
  // The window scrolls by whole units, which may fall short of R's bottom: one unit more shows
  // it, as long as R's top stays in the window.
  const int64_t Top = GetVOffs(), Bottom = Top + GetHeight();
  // With units of 10 and a window over 20 to 115, an R from 60 to 118 moves it to 30 to 125.
  if (R.Bottom > Bottom && R.Top >= Top + FView->SmallStep())
    FView->SetVPos(FView->VPos() + 1);
}

} // namespace quire
