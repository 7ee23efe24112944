// The style sheet's drawing hooks: the colours of text in a drawing state, text and paragraph
// backgrounds, checkpoint and page-break marks, each first offered to the host's event.
#include "styles/QXStyle.h"

namespace quire {

// Paints nothing itself: the result tells the caller whether the default drawing is still to be
// done, which it is unless a handler clears DoDefault.
bool TQXStyle::DrawStyleText(const TQXStyleText& Text) {
  bool DoDefault = true;
  if (OnDrawStyleText)
    OnDrawStyleText(*this, Text, DoDefault);
  return DoDefault;
}

void TQXStyle::ApplyStyle(TQXCanvas* Canvas, int StyleNo, const TQXLogFont& Font) {
  bool DoDefault = true;
  if (OnApplyStyle)
    OnApplyStyle(*this, Canvas, StyleNo, DoDefault);
  if (DoDefault)
    GraphicInterface->SetLogFont(Canvas, Font);
  // Runs even when OnApplyStyle cleared DoDefault, so its handler has the last word on the canvas
  // whoever set the font.
  if (OnAfterApplyStyle)
    OnAfterApplyStyle(*this, Canvas, StyleNo);
}

void TQXStyle::ApplyStyleColor(TQXCanvas* Canvas, int StyleNo, TQXTextDrawState State,
                               TQXColorMode Mode) {
  bool DoDefault = true;
  if (OnApplyStyleColor)
    OnApplyStyleColor(*this, Canvas, StyleNo, State, DoDefault);
  // A handler that takes over also skips the conversion for Mode below, so the colours it sets
  // stay as they are.
  if (!DoDefault)
    return;
  ApplyStyleTextColor(Canvas, StyleNo, State);
  ApplyStyleBackColor(Canvas, StyleNo, State);
  if (Mode == qxcmColor)
    return;
  // The two calls above leave their colours on the canvas, and they are read back from there. A
  // clear brush may still hold an older colour, so its style decides whether there is a background
  // at all.
  const TColor Back = Canvas->Brush.Style == qxbsSolid ? Canvas->Brush.Color : clNone;
  // The text colour is worked out against the background before that is converted itself.
  Canvas->TextColor = PrintedTextColor(Canvas->TextColor, Back, Mode);
  const TColor Printed = PrintedBackColor(Back, Mode);
  Canvas->Brush.Style = Printed == clNone ? qxbsClear : qxbsSolid;
  if (Printed != clNone)
    Canvas->Brush.Color = Printed;
}

void TQXStyle::ApplyStyleTextColor(TQXCanvas* Canvas, int StyleNo, TQXTextDrawState State) const {
  const TFontInfo& Style = TextStyles[StyleNo];
  const TColor Own = Style.Color == clNone ? clWindowText : Style.Color;
  TColor Color = Own;
  // The first state that holds wins: selected text takes its selection colour even under the mouse
  // or in a disabled control. Where the chosen colour is clNone the style's own stays, so with
  // InactiveSelTextColor at clNone, selected text in an unfocused control keeps its usual colour.
  if (State.Contains(qxtsSelected)) {
    Color = State.Contains(qxtsControlFocused) ? SelTextColor : InactiveSelTextColor;
    Color = Color == clNone ? Own : Color;
  } else if (State.Contains(qxtsHover)) {
    Color = GetHoverColor(StyleNo) == clNone ? Own : GetHoverColor(StyleNo);
  } else if (State.Contains(qxtstControlDisabled) && DisabledFontColor != clNone) {
    Color = DisabledFontColor;
  }
  Canvas->TextColor = Color;
}

void TQXStyle::ApplyStyleBackColor(TQXCanvas* Canvas, int StyleNo, TQXTextDrawState State) const {
  const TFontInfo& Style = TextStyles[StyleNo];
  TColor Back = Style.BackColor;
  if (State.Contains(qxtsSelected))
    Back = SelectionColor(State.Contains(qxtsControlFocused));
  else if (State.Contains(qxtsHover))
    Back = Style.HoverBackColor;
  // Without a background Brush.Color keeps its old value, so callers must look at Brush.Style
  // before they read it.
  Canvas->Brush.Style = Back == clNone ? qxbsClear : qxbsSolid;
  if (Back != clNone)
    Canvas->Brush.Color = Back;
}

void TQXStyle::DrawTextBack(TQXCanvas* Canvas, int StyleNo, const TRect& R, TQXTextDrawState State,
                            TQXColorMode Mode) {
  bool DoDefault = true;
  if (OnDrawTextBack)
    OnDrawTextBack(*this, Canvas, StyleNo, R, State, DoDefault);
  if (!DoDefault)
    return;
  ApplyStyleBackColor(Canvas, StyleNo, State);
  const TColor Back =
      Canvas->Brush.Style == qxbsSolid ? PrintedBackColor(Canvas->Brush.Color, Mode) : clNone;
  if (Back != clNone)
    GraphicInterface->FillColorRect(Canvas, R, Back);
  // The brush only carried the colour here; it is left clear so that no solid background remains
  // set for later drawing.
  Canvas->Brush.Style = qxbsClear;
}

void TQXStyle::DrawParaBack(TQXCanvas* Canvas, int ParaNo, const TRect& R, TQXColorMode Mode) {
  bool DoDefault = true;
  if (OnDrawParaBack)
    OnDrawParaBack(*this, Canvas, ParaNo, R, DoDefault);
  // Looked up before DoDefault is tested, so ParaNo must name a paragraph style even when a
  // handler draws the background.
  const TColor Color = PrintedBackColor(ParaStyles[ParaNo].Background.Color, Mode);
  if (DoDefault && Color != clNone)
    GraphicInterface->FillColorRect(Canvas, R, Color);
}

void TQXStyle::DrawCheckpoint(TQXCanvas* Canvas, int32_t X, int32_t Y, int32_t AreaLeft,
                              int32_t AreaRight, bool OfItem, bool RaisesEvent) {
  bool DoDefault = true;
  if (OnDrawCheckpoint)
    OnDrawCheckpoint(*this, Canvas, X, Y, OfItem, RaisesEvent, DoDefault);
  if (!DoDefault)
    return;
  TQXGraphicInterface& GI = *GraphicInterface;
  Canvas->Pen = {RaisesEvent ? CheckpointEvColor : CheckpointColor, 1, qxpsSolid, qxpmCopy};
  Canvas->Brush.Style = qxbsClear;
  // The circle is drawn while the pen is still solid, before the line turns it dotted. For X = 10
  // its box runs from 8 to 13.
  if (OfItem)
    GI.Ellipse(Canvas, X - 2, Y - 2, X + 3, Y + 3);
  Canvas->Pen.Style = qxpsDot;
  GI.MoveTo(Canvas, AreaLeft, Y);
  GI.LineTo(Canvas, AreaRight, Y);
}

void TQXStyle::DrawPageBreak(TQXCanvas* Canvas, int32_t X1, int32_t X2, int32_t Y) {
  bool DoDefault = true;
  if (OnDrawPageBreak)
    OnDrawPageBreak(*this, Canvas, X1, X2, Y, DoDefault);
  if (!DoDefault)
    return;
  Canvas->Pen = {PageBreakColor, 1, qxpsDash, qxpmCopy};
  GraphicInterface->MoveTo(Canvas, X1, Y);
  GraphicInterface->LineTo(Canvas, X2, Y);
}

} // namespace quire
