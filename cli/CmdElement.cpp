// cantovo-cli element INI SECTION [--aspect A] [--op FRAME:OP]... --step DT --frames N: builds
// the element of SECTION as the theme loader does and models it frame by frame on a hand-stepped
// clock, printing its data after every frame.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>

#include "app/FileUtil.h"
#include "app/Time.h"
#include "cli/Command.h"
#include "cli/ThemeJson.h"
#include "graphics/colors/Colors.h"
#include "ui/element/ElementFactory.h"
#include "ui/theme/Theme.h"

namespace {

// Negative numbers are refused but zero passes, so "--step 0" is accepted.
bool ParseNumber(const std::string& AText, double& AValue) { return ParseIniFloat(AText, AValue) && AValue >= 0; }

// "16/9" or a number.
bool ParseAspect(const std::string& AText, double& AValue) {
  // "16/9" gives 16 / 9 = 1.777...; "1.5" is taken as it is; "0", "0/9" and "16/0" are refused.
  const auto Slash = AText.find('/');
  if (Slash == std::string::npos) return ParseNumber(AText, AValue) && AValue > 0;
  double W = 0, H = 0;
  if (!ParseNumber(AText.substr(0, Slash), W) || !ParseNumber(AText.substr(Slash + 1), H) || W <= 0 || H <= 0)
    return false;
  AValue = W / H;
  return true;
}

bool ApplyOp(TElement& AElement, const std::string& AOp) {
  if (AOp == "show")
    AElement.Show(false);
  else if (AOp == "hide")
    AElement.Hide(false);
  else if (AOp == "hover")
    AElement.Hover();
  else if (AOp == "unhover")
    AElement.Unhover();
  else if (AOp == "select")
    AElement.Select();
  else if (AOp == "deselect")
    AElement.Deselect();
  else if (AOp == "press")
    AElement.Press();
  else if (AOp == "unpress")
    AElement.Unpress();
  else
    return false;
  return true;
}

int RunElement(const std::vector<std::string>& AArgs) {
  std::vector<std::string> Plain;
  double Aspect = 4.0 / 3.0, Step = -1;
  long Frames = -1;
  std::multimap<long, std::string> Ops;
  for (std::size_t I = 0; I < AArgs.size(); ++I) {
    const std::string& Arg = AArgs[I];
    // All four options take the next argument as their value; --op may repeat, while a repeated
    // --aspect, --step or --frames overwrites the earlier value.
    if (Arg == "--aspect" || Arg == "--op" || Arg == "--step" || Arg == "--frames") {
      if (I + 1 == AArgs.size()) return CliUsageError("element: " + Arg + " needs a value");
      const std::string& Value = AArgs[++I];
      int Whole = 0;
      if (Arg == "--aspect" && !ParseAspect(Value, Aspect)) return CliUsageError("element: bad aspect " + Value);
      if (Arg == "--step" && !ParseNumber(Value, Step)) return CliUsageError("element: bad step " + Value);
      if (Arg == "--frames") {
        if (!ParseIniInteger(Value, Whole) || Whole < 0) return CliUsageError("element: bad frame count " + Value);
        Frames = Whole;
      }
      if (Arg == "--op") {
        const auto Colon = Value.find(':');
        if (Colon == std::string::npos || !ParseIniInteger(Value.substr(0, Colon), Whole) || Whole < 0)
          return CliUsageError("element: --op needs FRAME:OP, not " + Value);
        // The multimap keeps ops for the same frame in the order given, so "--op 0:show --op
        // 0:hover" shows and then hovers before frame 0.
        Ops.emplace(Whole, Value.substr(Colon + 1));
      }
    } else if (!Arg.empty() && Arg[0] == '-') {
      return CliUsageError("element: unknown option \"" + Arg + "\"");
    } else {
      Plain.push_back(Arg);
    }
  }
  // Step and Frames start at -1, so a missing --step or --frames is caught here.
  if (Plain.size() != 2 || Step < 0 || Frames < 0)
    return CliUsageError("element: usage: element INI SECTION [--aspect A] [--op FRAME:OP]... --step DT --frames N");
  // Each op name is tried on a throwaway element before the INI is read, so a misspelt op fails
  // before any output.
  for (const auto& [Frame, Op] : Ops) {
    TElement Probe;
    if (!ApplyOp(Probe, Op)) return CliUsageError("element: unknown operation \"" + Op + "\"");
  }
  // The second argument is 16u << 20, i.e. 16,777,216; a null result is reported as an unreadable
  // file.
  auto Ini = TIniIndex::LoadFromFile(Plain[0], 16u << 20);
  if (!Ini) return CliUsageError("element: cannot read \"" + Plain[0] + "\"");

  // The global Colors is created before the theme is read and reset on both the success and the
  // missing-section path.
  Colors = std::make_unique<TColors>();
  const TThemeReader Reader(*Ini, Plain[0]);
  TTheme Theme(Reader);
  // ReadTheme must run before ReadTree.
  Theme.ReadTheme();  // the origins
  const auto Node = Theme.ReadTree(Plain[1]);
  int Result = ceOk;
  if (!Node) {
    std::cerr << "cantovo-cli: element: no section \"" << Plain[1] << "\"\n";
    Result = ceFailure;
  } else {
    // The aspect is stored relative to 4:3 and set before the element is built: the default gives
    // 1.0, and "16/9" gives (16/9) / (4/3) = 1.333....
    ElementScreen().ScreenAspectW = static_cast<float>(Aspect / (4.0 / 3.0));
    std::unique_ptr<TElement> Element = TElementFactory::CreateFromThemeElement(*Node);
    std::vector<std::string> Events;
    // Events is captured by reference and cleared after each frame's line, so each line lists only
    // the events raised during that frame's Model.
    Element->OnAnimationFinished = [&Events](const std::string& AEvent) { Events.push_back(AEvent); };
    // The display rectangle is printed once, as the first line, before any frame.
    const TRecS Rect = Element->DisplayRect();
    std::cout << nlohmann::ordered_json{{"DisplayRect",
                                         {JsonFloat(Rect.Left), JsonFloat(Rect.Top), JsonFloat(Rect.Right),
                                          JsonFloat(Rect.Bottom)}}}
                     .dump()
              << "\n";
    // The global clock source is replaced by one that moves only when Advance is called, Step
    // seconds before each frame, and it is cleared again after the loop.
    auto Source = std::make_shared<TManualClockSource>();
    TCVTime::SetSource(Source);
    TCVTime Clock;
    Clock.FirstFrame();
    for (long Frame = 0; Frame < Frames; ++Frame) {
      // Ops for frame F are applied before that frame's advance and Model; ops for frames at or
      // past Frames are never applied.
      const auto [First, Last] = Ops.equal_range(Frame);
      for (auto It = First; It != Last; ++It) ApplyOp(*Element, It->second);
      Source->Advance(Step);
      Element->Model(Clock.NextFrame());
      nlohmann::ordered_json Line = RecordJson(Element->ElementData);
      Line["KeyFrames"] = Element->Animations().Count();
      Line["Events"] = Events;
      Events.clear();
      std::cout << Line.dump() << "\n";
    }
    TCVTime::SetSource(nullptr);
  }
  Colors.reset();
  return Result;
}

const TCliRegistration ElementRegistration({"element",
                                     "element INI SECTION [--aspect A] [--op FRAME:OP]... --step DT --frames N",
                                     "Builds the element of SECTION in INI as the theme loader does and prints its "
                                     "data after each of N frames of DT seconds; OP is show, hide, hover, unhover, "
                                     "select, deselect, press or unpress, applied before frame FRAME.",
                                     RunElement});

}  // namespace
