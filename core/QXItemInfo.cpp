/*
 * Gives document items their default behaviour: property answers, tag and hint storage, copying,
 * style references, and paragraph and line flags. Derived kinds override the virtual methods and
 * fall back on these for what they don't handle. MarkStylesInUse and UpdateStyles form a pair that
 * must cover the same references, the first before styles are deleted and the second after. The
 * flag setters keep ItemOptions consistent, and their result depends on the order of calls.
 */
#include "core/QXItemInfo.h"

#include <algorithm>
#include <typeinfo>

#include "styles/QXStyleRenumbering.h"
#include "styles/QXStylesInUse.h"

namespace quire {

bool TCustomQXItemInfo::GetBoolValue(TQXItemBoolProperty Prop) const {
  switch (Prop) {
  case qxbpValid:
  case qxbpRequiresQXFLines:
  case qxbpSwitchToAssStyleNo:
  case qxbpDocXInRun:
    return true;
  default:
    return false;
  }
}

bool TCustomQXItemInfo::GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const {
  switch (Prop) {
  case qxbpPrintToBMP:
    return true;
  case qxbpPrintToBMPIfNoMetafiles:
    // Goes through the virtual method, so a kind that overrides only the answer for qxbpPrintToBMP
    // changes this one with it.
    return GetBoolValueEx(qxbpPrintToBMP, Style);
  default:
    return false;
  }
}

void TCustomQXItemInfo::Inserting(TCustomQXData*, std::string&, bool) {}

void TCustomQXItemInfo::Inserted(TCustomQXData*, int) {}

namespace {

// The getters return references, so they need a string that outlives the call when an item has no
// FStrings.
const std::u16string NoString;

} // namespace

const std::u16string& TCustomQXItemInfo::GetTag() const {
  return FStrings ? FStrings->Tag : NoString;
}

const std::u16string& TCustomQXItemInfo::GetHint() const {
  return FStrings ? FStrings->Hint : NoString;
}

void TCustomQXItemInfo::SetTag(const std::u16string& Value) {
  if (TQXItemStrings* Strings = StringsFor(Value))
    Strings->Tag = Value;
}

void TCustomQXItemInfo::SetHint(const std::u16string& Value) {
  if (TQXItemStrings* Strings = StringsFor(Value))
    Strings->Hint = Value;
}

// An empty value doesn't allocate, and the setters then have nothing to store. Once the strings
// exist they are returned for an empty value too, because an earlier tag or hint must be cleared.
TCustomQXItemInfo::TQXItemStrings* TCustomQXItemInfo::StringsFor(const std::u16string& Value) {
  if (!FStrings && !Value.empty())
    FStrings = std::make_unique<TQXItemStrings>();
  return FStrings.get();
}

void TCustomQXItemInfo::Assign(const TCustomQXItemInfo& Source) {
  // StyleNo also tells the kind of a non-text item, so taking it from another class would make
  // this item pass for what it isn't.
  if (typeid(*this) == typeid(Source))
    StyleNo = Source.StyleNo;
  ParaNo = Source.ParaNo;
  // Copied raw, without the setters, so the flags are only as consistent as those of Source.
  ItemOptions = Source.ItemOptions;
  SetHint(Source.GetHint());
}

void TCustomQXItemInfo::ConvertToDifferentUnits(TQXStyleUnits, TQXStyleUnits) {}

void TCustomQXItemInfo::MarkStylesInUse(TQXStylesInUse& InUse) const {
  // The paragraph's default text style (qxsDefStyle) is outside the collection and marks
  // nothing: the paragraph style marks it.
  if (IsText())
    InUse.MarkTextStyle(StyleNo);
  InUse.MarkParaStyle(ParaNo);
  // Kinds without an associated style pass -1 here.
  InUse.MarkTextStyle(GetAssociatedTextStyleNo());
}

namespace {

// A text style number of an item after renumbering: numbers that name no style of the sheet on
// purpose (negative ones, the paragraph's default text style) stay.
int32_t RenumberedTextStyle(int32_t No, const TQXStyleRenumbering& Renumbering) {
  if (No < 0 || No == qxsDefStyle)
    return No;
  // NewNumber may give a negative number for a style that is gone; the item then falls back to
  // style 0. It must not stay negative, since IsText would take a text item for a non-text one.
  return std::max(Renumbering.NewNumber(qxskText, No), 0);
}

} // namespace

void TCustomQXItemInfo::UpdateStyles(const TQXStyleRenumbering& Renumbering) {
  if (IsText())
    StyleNo = RenumberedTextStyle(StyleNo, Renumbering);
  ParaNo = std::max(Renumbering.NewNumber(qxskPara, ParaNo), 0);
  const int32_t Associated = GetAssociatedTextStyleNo();
  // The setter is called only for a real change, so an item whose associated style is -1 or keeps
  // its number isn't touched.
  if (const int32_t Renumbered = RenumberedTextStyle(Associated, Renumbering);
      Renumbered != Associated)
    SetAssociatedTextStyleNo(Renumbered);
}

bool TCustomQXItemInfo::SetExtraIntProperty(TQXExtraItemProperty, int32_t) {
  return false;
}

bool TCustomQXItemInfo::SetExtraStrProperty(TQXExtraItemStrProperty Prop,
                                            const std::u16string& Value) {
  // The hint is the one string property that the base item stores; kinds with more handle theirs
  // first and pass the rest here.
  if (Prop != qxespHint)
    return false;
  SetHint(Value);
  return true;
}

bool TCustomQXItemInfo::GetExtraIntProperty(TQXExtraItemProperty, int32_t&) const {
  return false;
}

bool TCustomQXItemInfo::GetExtraStrProperty(TQXExtraItemStrProperty Prop,
                                            std::u16string& Value) const {
  if (Prop != qxespHint)
    return false;
  Value = GetHint();
  return true;
}

bool TCustomQXItemInfo::SetExtraCustomProperty(std::string_view, const std::u16string&) {
  return false;
}

bool TCustomQXItemInfo::IsParaStart() const {
  return !ItemOptions.Contains(qxioSameAsPrev) && !ItemOptions.Contains(qxioBR);
}

void TCustomQXItemInfo::SetSameAsPrev(bool On) {
  // Switching the flag off removes nothing else. An item without qxioBR thereby becomes a
  // paragraph start.
  if (!On) {
    ItemOptions.Exclude(qxioSameAsPrev);
    return;
  }
  // An item that continues a line can't break it, start a page or clear floats, so those flags go
  // first.
  ItemOptions =
      ItemOptions - TQXItemOptions{qxioBR, qxioPageBreakBefore, qxioClearLeft, qxioClearRight};
  ItemOptions.Include(qxioSameAsPrev);
}

void TCustomQXItemInfo::SetBR(bool On) {
  // A full-width item refuses the break: the request only removes qxioBR and leaves qxioSameAsPrev
  // as it was.
  if (!On || IsFullWidth()) {
    ItemOptions.Exclude(qxioBR);
    return;
  }
  // The clear flags stay, because an item after a line break still starts a line.
  ItemOptions = ItemOptions - TQXItemOptions{qxioSameAsPrev, qxioPageBreakBefore};
  ItemOptions.Include(qxioBR);
}

void TCustomQXItemInfo::SetPageBreakBefore(bool On) {
  // Setting a page break turns the item into a paragraph start; removing one leaves the other
  // flags alone.
  if (On)
    ItemOptions = ItemOptions - TQXItemOptions{qxioSameAsPrev, qxioBR};
  ItemOptions.Set(qxioPageBreakBefore, On);
}

void TCustomQXItemInfo::SetClearLeft(bool On) {
  // On an item that continues a line, a request to set the flag removes it instead.
  ItemOptions.Set(qxioClearLeft, On && IsFromNewLine());
}

void TCustomQXItemInfo::SetClearRight(bool On) {
  ItemOptions.Set(qxioClearRight, On && IsFromNewLine());
}

void TCustomQXItemInfo::AssignParaProperties(const TCustomQXItemInfo& Source) {
  const TQXItemOptions& o = Source.ItemOptions;
  // This call has to come first: SetClearLeft and SetClearRight test qxioSameAsPrev, and a stale
  // one would make them refuse. The result can differ from Source: a full-width item given a
  // source with qxioBR ends up starting a paragraph.
  SetSameAsPrev(o.Contains(qxioSameAsPrev));
  SetBR(o.Contains(qxioBR));
  SetPageBreakBefore(o.Contains(qxioPageBreakBefore));
  SetClearLeft(o.Contains(qxioClearLeft));
  SetClearRight(o.Contains(qxioClearRight));
}

// The zero size stands for kinds that don't override this.
TQXScreenPixels TCustomQXItemInfo::GetWidth(const TQXStyle&) const {
  return {};
}

TQXScreenPixels TCustomQXItemInfo::GetHeight(const TQXStyle&) const {
  return {};
}

} // namespace quire
