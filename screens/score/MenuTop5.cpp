/*
 * Builds the top-five list's entries from the theme's "sample" child. SetPlayersData drops the old
 * entries and makes one per place, up to five, skipping any copy that lacks one of the four named
 * parts. It stacks the entries 50 units apart, sets each part's show delay and the list's show
 * time through Top5EntryTiming, then fills name, place and score and puts in a profile picture
 * when there is one. Initialize records the theme's show time once, so each rebuild starts from it
 * and not from a time an earlier showing lengthened.
 */
#include "screens/score/MenuTop5.h"

#include "app/Log.h"
#include "screens/score/ScoreMath.h"
#include "screens/score/Top5Flow.h"
#include "ui/element/ElementFactory.h"
#include "ui/theme/ThemeElement.h"
#include "ui/widgets/MenuStatic.h"
#include "ui/widgets/MenuText.h"

namespace {
// An entry is used only when it has all four of these.
constexpr const char* EntryChildren[] = {"textname", "textscore", "staticplayerbox", "textnumber"};

const TThemeElement* SampleOf(const TThemeElement* AList) {
  if (!AList) return nullptr;
  for (const auto& Child : AList->Elements)
    if (Child->Data.Name == "sample") return Child.get();
  return nullptr;
}

void SetEntryText(TElement& AEntry, const char* AChild, const std::string& AText) {
  // A child that is missing or not a text is left as it is.
  if (auto* T = dynamic_cast<TMenuText*>(AEntry.GetElement(AChild))) T->SetText(AText);
}

// The profile's picture fills the place's box, untinted and opaque; the place number goes.
void ShowAvatar(TElement& AEntry, std::shared_ptr<const TTextureEntry> AAvatar) {
  auto* Box = dynamic_cast<TMenuStatic*>(AEntry.GetElement("staticplayerbox"));
  if (!Box) return;
  Box->Picture = std::move(AAvatar);
  for (TElementData* D : {&Box->ElementData, &Box->ElementDataOrig}) {
    D->Color.clear();  // a later recolour leaves the photo alone
    D->ColR = D->ColG = D->ColB = 1;
    D->Int = 1;
    D->Alpha = 1;
  }
  AEntry.RemoveElementByName("textnumber");
}
}  // namespace

void TMenuTop5::Initialize() {
  TElement::Initialize();
  if (!FHaveThemeShowTime) {
    // Read only on the first Initialize, because SetPlayersData overwrites
    // ElementDataOrig.ShowAnimationTime afterwards.
    FThemeShowTime = ElementDataOrig.ShowAnimationTime;
    FHaveThemeShowTime = true;
  }
}

void TMenuTop5::SetPlayersData(const std::vector<TTop5Place>& APlaces, bool ADynamic) {
  Log.Debug("TMenuTop5.SetPlayersData");
  FPlayersCount = std::min(static_cast<int>(APlaces.size()), 5);
  RemoveElementByType("topfiveplayer");
  // Reset before the loop, which sets it again from each entry's timing; with no places the list
  // keeps the theme's time.
  ElementData.ShowAnimationTime = ElementDataOrig.ShowAnimationTime = FThemeShowTime;
  const TThemeElement* Sample = SampleOf(ThemeElement);
  if (!Sample) return;
  for (int I = 0; I < FPlayersCount; ++I) {
    std::unique_ptr<TElement> Entry = TElementFactory::CreateFromThemeElement(*Sample);
    bool Complete = true;
    for (const char* Child : EntryChildren) Complete = Complete && Entry->GetElement(Child);
    if (!Complete) continue;
    Entry->ElementData.Name = Entry->ElementDataOrig.Name = "topfiveplayer" + std::to_string(I);
    // The third place (I = 2) sits 100 below the sample.
    Entry->ElementData.Y = Entry->ElementDataOrig.Y = Sample->Data.Y + 50.0f * static_cast<float>(I);
    Entry->ElementData.Visible = true;
    // Every part of the entry (the four named ones and any the theme adds) comes in together.
    for (std::size_t K = 0; K < Entry->ChildCount(); ++K) {
      TElement& C = *Entry->Child(K);
      const TTop5EntryTiming T = Top5EntryTiming(C.ElementDataOrig.ShowAnimationDelay, FThemeShowTime, I);
      C.ElementData.ShowAnimationDelay = C.ElementDataOrig.ShowAnimationDelay = T.ChildDelay;
      // Assigned for every child, so the value from the last entry's last child is the one that
      // stands.
      ElementData.ShowAnimationTime = ElementDataOrig.ShowAnimationTime = T.ListShowTime;
    }
    const TTop5Place& P = APlaces[static_cast<std::size_t>(I)];
    SetEntryText(*Entry, "textname", P.Name);
    SetEntryText(*Entry, "textnumber", std::to_string(I + 1));
    SetEntryText(*Entry, "textscore", FormatTop5Score(P.Score, ADynamic));
    // Without an avatar the box and the place number stay as the theme made them.
    if (P.Avatar) ShowAvatar(*Entry, P.Avatar);
    AddElement(std::move(Entry));
  }
}
