/*
 * Finds the styles of a sheet that must stay by following references from each marked style. The
 * constructor sizes the marks from the collections and marks the styles that are kept in any case;
 * callers then add what their documents use. The sheet is held by reference and read again at each
 * marking, so it must outlive the record and keep its collection sizes meanwhile.
 */
#include "styles/QXStylesInUse.h"

#include "styles/QXStyle.h"

namespace quire {

namespace {

int CollectionCount(const TQXStyle& Sheet, TQXStyleKind Kind) {
  switch (Kind) {
  case qxskText:
    return Sheet.TextStyles.Count();
  case qxskPara:
    return Sheet.ParaStyles.Count();
  default:
    return Sheet.ListStyles.Count();
  }
}

constexpr TQXStyleKind AllKinds[] = {qxskText, qxskPara, qxskList};

} // namespace

TQXStylesInUse::TQXStylesInUse(const TQXStyle& Sheet) : FSheet(Sheet) {
  for (TQXStyleKind Kind : AllKinds)
    FMarks[Kind].assign(CollectionCount(Sheet, Kind), false);
  // Must follow the sizing above, as Mark drops every number beyond the marks.
  MarkKeptStyles();
}

void TQXStylesInUse::MarkKeptStyles() {
  for (TQXStyleKind Kind : AllKinds)
    Mark(Kind, 0);
  for (int i = 0; i < FSheet.TextStyles.Count(); ++i)
    if (FSheet.TextStyles[i].Standard)
      Mark(qxskText, i);
  for (int i = 0; i < FSheet.ParaStyles.Count(); ++i)
    if (FSheet.ParaStyles[i].Standard)
      Mark(qxskPara, i);
  for (int i = 0; i < FSheet.ListStyles.Count(); ++i)
    if (FSheet.ListStyles[i].Standard)
      Mark(qxskList, i);
  Mark(qxskText, FSheet.DefUnicodeStyle);
}

void TQXStylesInUse::MarkAll(TQXStyleKinds Kinds) {
  for (TQXStyleKind Kind : AllKinds)
    for (int i = 0; Kinds.Contains(Kind) && i < Count(Kind); ++i)
      Mark(Kind, i);
}

bool TQXStylesInUse::IsMarked(TQXStyleKind Kind, int32_t No) const {
  return No >= 0 && No < Count(Kind) && FMarks[Kind][No];
}

bool TQXStylesInUse::MatchesSheet() const {
  for (TQXStyleKind Kind : AllKinds)
    if (Count(Kind) != CollectionCount(FSheet, Kind))
      return false;
  return true;
}

void TQXStylesInUse::Mark(TQXStyleKind Kind, int32_t No) {
  // A worklist rather than recursion: chains of base styles may be as long as the collection.
  std::vector<TStyleRef> Pending{{Kind, No}};
  while (!Pending.empty()) {
    // Copied out, because the entry is gone after pop_back and AddReferences may move the vector's
    // storage.
    auto [k, n] = Pending.back();
    Pending.pop_back();
    // Skipping marked styles also ends cycles: if styles 1 and 2 name each other as next, 2 queues
    // 1 again, which is then passed over.
    if (n < 0 || n >= Count(k) || FMarks[k][n])
      continue;
    FMarks[k][n] = true;
    AddReferences(k, n, Pending);
  }
}

void TQXStylesInUse::AddReferences(TQXStyleKind Kind, int32_t No,
                                   std::vector<TStyleRef>& Pending) const {
  switch (Kind) {
  case qxskText: {
    const TFontInfo& Style = FSheet.TextStyles[No];
    Pending.insert(Pending.end(), {{qxskText, Style.BaseStyleNo}, {qxskText, Style.NextStyleNo}});
    break;
  }
  case qxskPara: {
    const TParaInfo& Style = FSheet.ParaStyles[No];
    // The one reference that crosses kinds: a kept paragraph style keeps its default text style
    // too.
    Pending.insert(Pending.end(), {{qxskPara, Style.BaseStyleNo},
                                   {qxskPara, Style.NextParaNo},
                                   {qxskText, Style.DefStyleNo}});
    break;
  }
  case qxskList:
    Pending.push_back({qxskList, FSheet.ListStyles[No].BaseStyleNo});
    break;
  }
}

} // namespace quire
