// Break opportunities across items: where a text piece may end its line, given what stands
// before it on the line, and whether the text glued after an item (up to the next break
// opportunity, through later items) still fits on the line. Spaces are transparent to both, so
// text cut into items anywhere breaks as it would in one item.
#include "layout/QXFormattedData.h"
#include "layout/QXFormatter.h"
#include "layout/QXLineBreak.h"
#include "layout/QXTextRun.h"

namespace quire {

namespace {

// Where the text glued to what Context holds ends in Next, from Start: the first position after
// Start (or at it, when AtStart) where a line may break, -1 when there is none. Context takes in
// the characters before that position.
int GlueEnd(TQXBreakContext& Context, const TQXTextRun& Next, int Start, bool AtStart) {
  for (int i = Start; i < Next.Length(); ++i) {
    const char16_t c = Next.At(i);
    if ((AtStart || i > Start) && !IsBreakSpace(c) && Context.BreaksBefore(c, Next.Unicode()))
      return i;
    Context.Add(c);
  }
  return -1;
}

} // namespace

int TQXFormatter::FindBreak(TQXItemNo ItemNo, const TQXTextRun& Run, int From, int Fit,
                            int32_t Width) {
  const int n = Run.Length();
  const int s = From + Fit; // the first character that does not fit
  // A break after j takes the spaces after it along.
  const auto BreakAfter = [&](int j) { return Run.WithSpacesAfter(From, j + 1 - From); };
  if (!Run.Unicode()) {
    for (int j = std::min(s, n - 1); j >= From; --j)
      if (Run.IsSpace(j))
        return BreakAfter(j);
    return FCur.Break.BreaksBefore(Run.At(From), false) ? 0 : -1;
  }
  // Spaces are transparent: the character after the walk's start is the next that is none, in
  // this run or after it on the line.
  int a = s;
  while (a < n && Run.IsSpace(a))
    ++a;
  char16_t After = a < n ? Run.At(a) : FollowingChar(ItemNo);
  int FirstShown = a; // the first character from From that is no space
  // On a line that holds nothing yet, what shows nothing alone ends no line.
  int Lowest = From;
  while (FCur.Break.Before == 0 && Lowest < s &&
         (Run.IsSpace(Lowest) || ShowsNothingAlone(Run.At(Lowest))))
    ++Lowest;
  // A line that breaks right after a soft hyphen shows a hyphen, which must fit.
  const auto HyphenFits = [&](int j) {
    return !Run.IsSoftHyphen(j) || Run.IsSpace(j + 1) ||
           int64_t{Run.Measure(From, j + 1 - From).cx} + Run.HyphenWidth() <= Width;
  };
  for (int j = s - 1; j >= Lowest; --j) {
    if (Run.IsSpace(j))
      continue;
    if (TQXBreakContext{Run.At(j), Run.IsSpace(j + 1)}.BreaksBefore(After, true) && HyphenFits(j))
      return BreakAfter(j);
    After = Run.At(j);
    FirstShown = j;
  }
  // The walk reached the run's start: what stands before it on the line decides.
  TQXBreakContext Seam = FCur.Break;
  if (FirstShown > From)
    Seam.Spaces = true;
  const bool Usable = Seam.Spaces || Width >= FCur.EndHyphen;
  return Seam.BreaksBefore(After, true) && Usable ? BreakAfter(From - 1) : -1;
}

char16_t TQXFormatter::FollowingChar(TQXItemNo ItemNo) {
  char16_t Result = 0;
  for (int j = ItemNo + 1; j < FDoc.ItemCount() && Result == 0; ++j) {
    const TCustomQXItemInfo& Next = FDoc.GetItem(j);
    if (FDoc.IsItemHidden(Next))
      continue;
    if (Next.IsFromNewLine() || Next.IsFullWidth())
      break;
    if (Next.GetBoolValue(qxbpFloating))
      continue;
    if (!Next.IsText()) {
      Result = Next.StyleNo == qxsTab ? u'\t' : ObjectReplacement;
      break;
    }
    std::unique_ptr<TQXTextRun> NextRun = MakeRun(Next, FDoc.GetActualStyle(Next));
    for (int i = 0; i < NextRun->Length() && Result == 0; ++i)
      if (!NextRun->IsSpace(i))
        Result = NextRun->At(i);
  }
  SelectTextStyle(FCur.TextStyleNo);
  return Result;
}

int TQXFormatter::CutBeforeHyphens(const TQXTextRun& Run, int From, int Count) const {
  const int64_t Free = int64_t{FCur.LineWidth} - FCur.X - Run.Measure(From, Count).cx;
  while (Count > 0 && Run.IsSoftHyphen(From + Count - 1) && Free < Run.HyphenWidth())
    --Count;
  return Count;
}

TQXGlue TQXFormatter::GlueAfter(const TQXTextRun& Run, int From, int Count, int32_t Width) const {
  TQXGlue Glue{FCur.Break, 0, 0, 0, 0, 0};
  Run.AddTo(Glue.Context, From, Count);
  Glue.Free = int64_t{FCur.LineWidth} - FCur.X - Width;
  Glue.Chars = FCur.CharsOnLine + Count;
  const int t = Run.TrailingSpaces(From, Count);
  // Final spaces that fit are simply counted; only hanging past the line's end do they wait
  // for glued text, which takes them along.
  if (t > 0 && Glue.Free < 0) {
    Glue.SpaceWidth = Run.Measure(From + Count - t, t).cx;
    Glue.SpaceChars = t;
    Glue.Free += Glue.SpaceWidth;
    Glue.Chars -= t;
  }
  Glue.Hyphen = t == 0 && Run.IsSoftHyphen(From + Count - 1) ? Run.HyphenWidth() : 0;
  return Glue;
}

TQXGlueFit TQXFormatter::GluedTextFits(TQXItemNo ItemNo, TQXGlue Glue) {
  // A piece that overflows by itself was cut at one character: there is nothing to decide.
  if (Glue.Free < 0)
    return qxgfFits;
  const TQXGlueFit Result = WalkGlue(ItemNo, Glue);
  SelectTextStyle(FCur.TextStyleNo); // the walk realized the styles of later items
  return Result;
}

TQXGlueFit TQXFormatter::WalkGlue(TQXItemNo ItemNo, TQXGlue& Glue) {
  const auto Fits = [&] {
    return Glue.Free >= 0 && (FCur.MaxLineLength < 1 || Glue.Chars <= FCur.MaxLineLength);
  };
  // Glued text after spaces takes them along.
  const auto Take = [&](int32_t Width, int Chars) {
    Glue.Free -= Glue.SpaceWidth + Width;
    Glue.Chars += Glue.SpaceChars + Chars;
    Glue.SpaceWidth = Glue.SpaceChars = 0;
  };
  // Whether a word cut where it stops fitting is cut after the item, not at its end: the first
  // glued character that is no soft hyphen fits, or the soft hyphens before it with the hyphen
  // they show.
  bool FirstFits = false, Decided = false;
  const auto Decide = [&](int32_t Width, int Chars) {
    FirstFits =
        Glue.Free - Glue.SpaceWidth - Width >= 0 &&
        (FCur.MaxLineLength < 1 || Glue.Chars + Glue.SpaceChars + Chars <= FCur.MaxLineLength);
    Decided = true;
  };
  // A break right after a soft hyphen shows a hyphen; where it does not fit, the line cannot
  // end there and the text goes on glued.
  const auto Usable = [&] { return Glue.Free - Glue.Hyphen >= 0; };
  for (int j = ItemNo + 1; j < FDoc.ItemCount(); ++j) {
    const TCustomQXItemInfo& Next = FDoc.GetItem(j);
    if (FDoc.IsItemHidden(Next))
      continue;
    // A float starting a line starts it too; other floats stand beside the text.
    if (Next.IsFromNewLine() || Next.IsFullWidth() || Next.StyleNo == qxsTab)
      break;
    if (Next.GetBoolValue(qxbpFloating))
      continue;
    if (!Next.IsText()) {
      if (Glue.Context.BreaksBefore(ObjectReplacement, true) && Usable())
        break;
      const int32_t Width = ObjectSize(Next).cx;
      Glue.Context.Add(ObjectReplacement);
      Glue.Hyphen = 0;
      if (!Decided)
        Decide(Width, 1);
      Take(Width, 1);
      if (!Fits())
        return FirstFits ? qxgfGluedTooWide : qxgfNothingGluedFits;
      continue;
    }
    std::unique_ptr<TQXTextRun> NextRun = MakeRun(Next, FDoc.GetActualStyle(Next));
    for (int Start = 0, End = 0, Round = 0; End >= 0; Start = End, ++Round) {
      End = GlueEnd(Glue.Context, *NextRun, Start, Round == 0);
      const int Stop = End < 0 ? NextRun->Length() : End;
      const int t = NextRun->TrailingSpaces(Start, Stop - Start);
      if (Stop - t > Start) {
        Glue.Hyphen = t == 0 && NextRun->IsSoftHyphen(Stop - 1) ? NextRun->HyphenWidth() : 0;
        if (!Decided) {
          int f = Start;
          while (f < Stop - t && NextRun->IsSoftHyphen(f))
            ++f;
          if (f < Stop - t) {
            const int Count = f - Start + NextRun->CharacterLength(f);
            Decide(NextRun->Measure(Start, Count).cx, Count);
          } else if (Glue.Free - Glue.SpaceWidth >= NextRun->HyphenWidth()) {
            Decide(0, 0);
          }
        }
        Take(NextRun->Measure(Start, Stop - t - Start).cx, Stop - t - Start);
        if (!Fits())
          return FirstFits ? qxgfGluedTooWide : qxgfNothingGluedFits;
      } else if (t > 0) {
        Glue.Hyphen = 0;
      }
      Glue.SpaceWidth += t > 0 ? NextRun->Measure(Stop - t, t).cx : 0;
      Glue.SpaceChars += t;
      if (End >= 0 && Usable())
        return qxgfFits;
    }
  }
  return qxgfFits;
}

} // namespace quire
