// The sing screen while a song runs: the frame step, the drawing, the clock's events, the keys,
// pause and the ways out.
#include <SDL2/SDL_timer.h>

#include <algorithm>
#include <random>

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "app/Options.h"
#include "app/Profiler.h"
#include "audio/Music.h"
#include "audio/capture/Record.h"
#include "graphics/effects/Effects.h"
#include "screens/sing/OpenSing.h"
#include "screens/sing/ScreenSing.h"
#include "screens/sing/SingData.h"
#include "screens/sing/SingDraw.h"
#include "screens/sing/SingFades.h"
#include "screens/sing/SingKeys.h"
#include "screens/sing/SingMedley.h"
#include "screens/sing/SingNotes.h"
#include "screens/sing/SingSparkles.h"
#include "screens/sing/SingTimeText.h"
#include "sing/NoteMods.h"
#include "sing/Players.h"
#include "sing/Sing.h"
#include "sing/SingBeat.h"
#include "sing/SingSession.h"
#include "sing/VoiceFeed.h"
#include "songs/library/CatSongs.h"
#include "ui/display/Display.h"
#include "ui/widgets/MenuStatic.h"
#include "ui/widgets/MenuText.h"

namespace {

// The engine is seeded with a fixed value and is static, so sparkle positions follow the same
// sequence in every run of the program. The sequence carries on across songs rather than
// restarting. Values lie in [0, 1).
double SparkleRandom() {
  static std::mt19937 Engine(4711);
  return std::uniform_real_distribution<double>(0, 1)(Engine);
}

// Writes the one alpha into A, SA and DA of the text's theme record, so all three hold the same
// value.
void SetTextAlpha(TMenuText& AText, float AAlpha) {
  TThemeText& T = AText.FThemeText;
  T.A = T.SA = T.DA = AAlpha;
}

// Joins the word texts exactly as stored, with no separator added; a line with no words gives an
// empty string.
std::string LineText(const TMenuLyrics& ALine) {
  std::string Text;
  for (const TLyricsWord& W : ALine.Word) Text += W.Text;
  return Text;
}

// Each rect becomes a four-number JSON array in index order 0 to 3.
nlohmann::json RectsJson(const std::vector<std::array<float, 4>>& ARects) {
  nlohmann::json List = nlohmann::json::array();
  for (const auto& R : ARects) List.push_back({R[0], R[1], R[2], R[3]});
  return List;
}

// Fades to the first of the screens that exists.
void FadeToFirst(TScreen& AFrom, std::initializer_list<TScreenId> AIds) {
  // Without the lookup hook nothing happens and the screen does not fade. The ids are tried in
  // order, and if none of them resolves to a screen, no fade starts either.
  const auto& ByType = SingHooks().ScreenByType;
  if (!ByType) return;
  for (const TScreenId Id : AIds)
    if (TScreen* S = ByType(Id)) {
      AFrom.FadeTo(S);
      return;
    }
}

}  // namespace

// ---- The frame -------------------------------------------------------------------------------

bool TScreenSing::Model(float ATimeSkip) {
  // The base model runs first, even when no sing session exists.
  TScreen::Model(ATimeSkip);
  if (!FSing) return true;
  // Until the song has loaded, the only work is to leave once FShowFinish is set. The FadeOut
  // check makes that leave fire once and not on every frame.
  if (!FLoaded) {
    if (FShowFinish && !FadeOut) LeaveAfterFailedLoad();
    return true;
  }
  if (!FSing->Paused()) {
    // Under a fixed step the clock and the fed voices follow the frames, so a run repeats exactly.
    if (FSteppedMusic) FSteppedMusic->Advance();
    // Voices are fed after the stepped clock has advanced, so they catch up to the new position.
    // Under stepped music they are fed only while it plays.
    if (FVoices && (!FSteppedMusic || FSteppedMusic->Playing)) FVoices->FeedUntil(FSing->Music().Position());
    SingFrame(*FSing, ModJukebox, ModFreeplay);
    // During a medley, the volume is recomputed every frame from the window and the song time,
    // which produces the fade in and out.
    if (FMedleyWindow && Music) Music->SetMusicVolume(MedleyVolume(*FMedleyWindow, FSing->SongTime().Teraz));
    UpdateTimeDisplay();
  } else {
    // While paused, singing is cleared, and the finish check below never fires because it requires
    // an unpaused session.
    FSing->SetSinging(false);
  }
  const TSongTime& T = FSing->SongTime();

  // The info fade counts from the song's start point. For example, Teraz 12.5 with Start 10 gives
  // 2.5 seconds, and the result is scaled by each element's theme alpha.
  const TInfoFade Info = InfoFade(T.Teraz - CurrentSong->Header.Start);
  Static[static_cast<std::size_t>(StaticInfo)]->FDrawObject.Alpha = Info.Static * FInfoAlpha;
  SetTextAlpha(*Text[static_cast<std::size_t>(TextTitle)], Info.Texts * FTitleAlpha);
  SetTextAlpha(*Text[static_cast<std::size_t>(TextArtist)], Info.Texts * FArtistAlpha);
  SetTextAlpha(*Text[static_cast<std::size_t>(TextAlbum)], Info.Texts * FAlbumAlpha);

  // Finishing needs a running session that has stopped singing and is not yet fading. Each branch
  // sets FadeOut, so the finish is handled only once.
  if (!FSing->Paused() && FShowFinish && !FSing->Singing() && !FadeOut) {
    Log.Debug(std::string("Draw -> Start finish: Music.Finished = ") + (Music && Music->Finished() ? "True" : "False"));
    if (ModJukebox) {
      // The jukebox goes straight to the next song instead of any finish screen.
      JukeboxStep(true);
    } else {
      OnSongFinish();
      // The singers sing straight on: a medley's next song follows without the score screen.
      if (FMedleyWindow && FinishMedleySong(*CurrentSong, Singers())) {
        FadeOut = true;
        // Fading to itself reloads the screen, which then opens the medley's next song.
        FadeTo(this);
      } else {
        FinishFade();
      }
    }
  }
  // The video gap shifts the updates as it shifted the seek, so the picture stays on the song.
  if (FShowFinish && FVideo && FVideo->Loaded() && CurrentSong) FVideo->Update(T.Teraz + CurrentSong->Header.VideoGAP);
  // These values are handed to the drawer during Model so that the later View step draws from this
  // frame's times.
  if (SingDraw) {
    SingDraw->Input.MusicTime = T.Teraz;
    SingDraw->Input.PausedTime = FSing->PausedTime();
    SingDraw->Input.LineAlpha = LyricsMain.LineAlpha();
    SingDraw->Input.TimeSkip = ATimeSkip;
  }
  // The data boxes advance last, after the song clock has moved.
  for (auto& E : FSingData) E->Model(ATimeSkip);
  return true;
}

void TScreenSing::UpdateTimeDisplay() {
  if (!FSing) return;
  const TSongTime& T = FSing->SongTime();
  Text[static_cast<std::size_t>(TextTime)]->SetTextOld(RemainingTimeText(T.TotalTime, T.Teraz));
  // The bar's width and its texture's right edge use the same fraction, so the texture is cut
  // rather than stretched. For example, 0.25 of a 400-wide bar gives width 100 with TexX2 at 0.25.
  const float X = TimeBarFraction(T.Teraz, T.TotalTime);
  TMenuStatic& Bar = *Static[static_cast<std::size_t>(StaticTime)];
  Bar.FDrawObject.W = X * FStaticTimeW;
  Bar.FDrawObject.TexX2 = X;
}

std::string TScreenSing::TimeText() const { return Text[static_cast<std::size_t>(TextTime)]->TextFull(); }

void TScreenSing::View(float AX, float AY) {
  TElement::View(AX, AY);
  // Falls back to screen 0 when there is no Display object and to movie size 1 when there are no
  // Options.
  const int Screen = Display ? Display->ScreenCur : 0;
  if (SingDraw) SingDraw->Input.CurrentScreen = Screen;
  const int MovieSize = Options ? Options->Settings.MovieSize : 1;
  const bool VideoShown = FVideo && FVideo->Loaded() && FShowFinish;
  // An opaque full-screen picture needs nothing filled below it.
  const bool FullPicture = VideoShown || (Tex_Background && MovieSize != 0);
  // The background and the black fill are drawn only when nothing opaque covers the whole screen.
  if (!FullPicture) {
    DrawBG();
    if (SingDraw) SingDraw->DrawBlackBackground();
  }
  // The background image is skipped only while a video is shown. With movie size 0 it is drawn
  // over the black fill.
  if (SingDraw && !VideoShown) SingDraw->DrawBackgroundImage(Tex_Background, MovieSize);
  if (VideoShown) FVideo->View();
  // The sorted elements are drawn in two passes, 1 and then 2, over the backgrounds and under the
  // lyrics.
  DrawSorted(1);
  DrawSorted(2);
  if (ModLyrics && FLoaded) {
    // The help bar takes the main lyric line's sung colour and spans from X 20 to the lyrics'
    // client X.
    FMenuHelpBar.ElementData.ColR = LyricsMain.ColSR;
    FMenuHelpBar.ElementData.ColG = LyricsMain.ColSG;
    FMenuHelpBar.ElementData.ColB = LyricsMain.ColSB;
    FMenuHelpBar.ElementData.X = 20;
    FMenuHelpBar.ElementData.W = LyricsMain.ClientX() - 20;
    const TSongPart* Part = CurrentSong ? CurrentSong->Part.get() : nullptr;
    // Out-of-range line indexes leave Sentence null, and then the help bar is not drawn.
    const bool HasLine = Part && Part->Akt >= 0 && Part->Akt < Part->GetSentencesCount();
    FMenuHelpBar.Sentence = HasLine ? &Part->Sentences[static_cast<std::size_t>(Part->Akt)] : nullptr;
    FMenuHelpBar.FirstSentence = HasLine && Part->Akt == 0;
    FMenuHelpBar.MidBeat = LyricsState.MidBeat;
    if (FMenuHelpBar.Sentence) FMenuHelpBar.View(0, 0);
    // The next line and the main line are drawn before the translation; effects and then debug
    // output are drawn on top of all of them.
    LyricsSub.Draw();
    LyricsMain.Draw();
    if (ModTranslate) LyricsTranslate.Draw();
  }
  if (Effects) Effects->Draw(1, Screen);
  DrawDebug();
}

// ---- The clock's events ------------------------------------------------------------------------

bool TScreenSing::DuetLyrics() const { return CurrentSong && CurrentSong->PartsCount() >= 2 && Singers() >= 2; }

void TScreenSing::OnSentenceChange() {
  const TSongPart* Part = CurrentSong ? CurrentSong->Part.get() : nullptr;
  if (!Part) return;
  const int Akt = Part->Akt;
  // In a duet, K 0 drives the main line and K 1 the sub line. FDuetAkt holds the last line index
  // shown for each part.
  if (DuetLyrics()) {
    // Each line follows its own part; only a line whose part moved on is rebuilt.
    for (int K = 0; K < 2; ++K) {
      TMenuLyrics& Lyrics = K == 0 ? LyricsMain : LyricsSub;
      const TSongPart& P = *CurrentSong->GetPart(K);
      Lyrics.Singer = CurrentSong->PartSinger(K);
      if (FDuetAkt[K] != P.Akt) Lyrics.AddPart(P.Akt, &P);
      FDuetAkt[K] = P.Akt;
    }
    LyricsTranslate.Clear();
    if (ModTranslate) LyricsTranslate.AddTranslate(Akt);
    return;
  }
  // Outside a duet, the sub line previews the next line and is cleared after the last one. For
  // example, with five lines and Akt 4, the sub line is empty.
  LyricsMain.AddPart(Akt);
  if (Akt + 1 < Part->GetSentencesCount())
    LyricsSub.AddPart(Akt + 1);
  else
    LyricsSub.Clear();
  // The translation is rebuilt on every line change, and only when the translate mode is on.
  LyricsTranslate.Clear();
  if (ModTranslate) LyricsTranslate.AddTranslate(Akt);
}

void TScreenSing::OnSentenceEnd(int ASentenceNum, int APartNum) {
  // The popup starts before the frames are redrawn, whatever the state of the notes, players or
  // drawer.
  if (TMenuSingData* D = SingData()) D->StartLineBonus(ASentenceNum, APartNum);
  TMenuSingNotes* Notes = SingNotes();
  if (!Notes || !Players || !SingDraw) return;
  const int Screens = Display ? Display->Geometry().Screens : 1;
  // Frames are taken by value because ManipulateNotesFrame changes them. Only players singing the
  // ended part, and holding an entry for that line, are handled.
  for (int S = 0; S < Screens; ++S)
    for (TNotesFrame Frame : Notes->Frames(S)) {
      const int P = Frame.PlayerNum;
      if (P < 0 || P >= Players->Count() || SingerPartNum(P) != APartNum) continue;
      const TPlayer& Player = *Players->Player[static_cast<std::size_t>(P)];
      if (ASentenceNum < 0 || ASentenceNum >= static_cast<int>(Player.Sentence.size())) continue;
      SingDraw->ManipulateNotesFrame(Frame);
      // A line bonus stage of 8 adds the perfect-line sparkles on that screen.
      if (Player.Sentence[static_cast<std::size_t>(ASentenceNum)].LineBonusStage == 8) AddPerfectLineSparkles(Frame, S);
    }
}

void TScreenSing::AddPerfectLineSparkles(const TNotesFrame& AFrame, int AScreen) {
  if (!Effects) return;
  // Positions come from the frame geometry and the seeded random source, and each sparkle is added
  // as a white etLinePerfect effect.
  for (const TLineSparkle& P : PerfectLineSparkles(AFrame.Y, AFrame.X, AFrame.Width, AFrame.Spacing, SparkleRandom))
    Effects->AddEffect(etLinePerfect, 0, AScreen, P.X, 0, P.X2, P.Y, 0, P.Y2, 0.8f, -1.2f, TRGB{1, 1, 1});
}

void TScreenSing::FollowDuetLine(TMenuLyrics& ALyrics, const TSongPart& APart) {
  // An index outside the part's lines leaves the lyrics untouched.
  if (APart.Akt < 0 || APart.Akt >= APart.GetSentencesCount()) return;
  const TSentence& Line = APart.Sentences[static_cast<std::size_t>(APart.Akt)];
  const int Word = Line.WordAtBeat(LyricsState.ActBeat);
  // The selection is set only when the word has changed, so the current word is not reselected
  // every frame.
  if (Word != ALyrics.Selected()) ALyrics.SetSelected(Word);
  ALyrics.SetDone(WordProgress(Line, LyricsState.MidBeat));
}

void TScreenSing::OnAfterSing() {
  const TSongPart* Part = CurrentSong ? CurrentSong->Part.get() : nullptr;
  if (!Part || Part->Akt < 0 || Part->Akt >= Part->GetSentencesCount()) return;
  if (DuetLyrics()) {
    // Both lines follow the beat: the clock's word selection knows only the first part.
    FollowDuetLine(LyricsMain, *Part);
    FollowDuetLine(LyricsSub, *CurrentSong->GetPart(1));
    UpdateLyricsVisibility();
    return;
  }
  const TSentence& Line = Part->Sentences[static_cast<std::size_t>(Part->Akt)];
  const float Done = WordProgress(Line, LyricsState.MidBeat);
  // With LyricsEffect 1, the selection is dropped once the beat passes the end of the last note.
  // For example, a note at beat 40 with length 4 ends at 44, so a MidBeat of 44.5 clears it.
  if (Options && Options->Settings.LyricsEffect == 1 && Done >= 1 && !Line.Notes.empty()) {
    const TNote& Last = Line.Notes.back();
    if (LyricsState.MidBeat > static_cast<float>(Last.BeatStart + Last.BeatLength)) LyricsMain.SetSelected(-1);
  }
  LyricsMain.SetDone(Done);
  UpdateLyricsVisibility();
}

void TScreenSing::UpdateLyricsVisibility() {
  TMenuStatic& Lyrics = *Static[static_cast<std::size_t>(StaticLyrics)];
  TMenuStatic& Translate = *Static[static_cast<std::size_t>(StaticLyricsTranslate)];
  const TSongPart* Part = CurrentSong ? CurrentSong->Part.get() : nullptr;
  // With no part, no lyrics, the lyrics mode off or no lines, every lyric line and both statics
  // are set to alpha 0.
  if (!Part || !CurrentSong->Header.Lyrics || !ModLyrics || Part->Sentences.empty()) {
    for (TMenuLyrics* L : {&LyricsMain, &LyricsSub, &LyricsTranslate}) L->SetLineAlpha(0);
    Lyrics.FDrawObject.Alpha = Translate.FDrawObject.Alpha = 0;
    Translate.FThemeStatic.Visible = false;
    return;
  }
  const float Now = FSing ? FSing->SongTime().Teraz : 0;
  const int Akt = std::clamp(Part->Akt, 0, Part->GetSentencesCount() - 1);
  const TLyricsAlpha A = LyricsFade(*Part, Akt, LyricsState.MidBeat, Now, GetTimeFromBeat);
  LyricsMain.SetLineAlpha(A.Main);
  LyricsSub.SetLineAlpha(A.Next);
  if (DuetLyrics()) {
    const TSongPart& Second = *CurrentSong->GetPart(1);
    if (!Second.Sentences.empty()) {
      const int Akt2 = std::clamp(Second.Akt, 0, Second.GetSentencesCount() - 1);
      // In a duet, the sub line takes the main fade of the second part instead of the next-line
      // fade of the first part.
      LyricsSub.SetLineAlpha(LyricsFade(Second, Akt2, LyricsState.MidBeat, Now, GetTimeFromBeat).Main);
    }
  }
  LyricsTranslate.SetLineAlpha(A.Translate);
  Lyrics.FDrawObject.Alpha = Translate.FDrawObject.Alpha = A.Static * FStaticLyricsAlpha;
  // FadeLines keeps the main line's alpha.
  FadeLines = A.Main;
  Translate.FThemeStatic.Visible = ModTranslate && !LyricsTranslate.Text.empty();
}

// ---- Leaving -----------------------------------------------------------------------------------

void TScreenSing::OnSongFinish() {
  Profiler().Event3("TScreenSing.OnSongFinish", prScreen, ptScreen, petBegin);
  Log.Info("TScreenSing.OnSongFinish");
  // Capture stops only if it was started, and the flag is cleared. The finish, restart, quit,
  // leave, close and jukebox paths all call this method, so calling it more than once has no
  // further effect on capture.
  if (FCaptureStarted && Music) Music->CaptureStop();
  FCaptureStarted = false;
  if (Music) Music->Stop();
  if (FSteppedMusic) FSteppedMusic->Playing = false;
  // The first recording buffer is saved only with SavePlayback set to 1, and never in jukebox or
  // freeplay mode.
  if (Options && Options->Settings.SavePlayback == 1 && !ModJukebox && !ModFreeplay && Record &&
      !Record->Buffer.empty())
    Record->Buffer.front()->SaveToFile("");
  if (CurrentSong) CurrentSong->Header.VideoLoaded = false;
  Profiler().Event3("TScreenSing.OnSongFinish", prScreen, ptScreen, petEnd);
}

void TScreenSing::FinishFade() {
  Profiler().Event3("ScreenSing.FinishFade", prScreen, ptScreen, petBegin);
  FadeOut = true;
  // Jukebox mode returns to the jukebox. With no singers, ScreenAfterQuit chooses between jukebox
  // and song selection; otherwise the score screen comes first. Main is the last fallback in every
  // case.
  if (ModJukebox)
    FadeToFirst(*this, {TScreenId::Jukebox, TScreenId::Main});
  else if (Singers() == 0)
    FadeToFirst(*this, ScreenAfterQuit == 1 ? std::initializer_list<TScreenId>{TScreenId::Jukebox, TScreenId::Main}
                                            : std::initializer_list<TScreenId>{TScreenId::Song, TScreenId::Main});
  else
    FadeToFirst(*this, {TScreenId::Score, TScreenId::Song, TScreenId::Main});
  Profiler().Event3("ScreenSing.FinishFade", prScreen, ptScreen, petEnd);
}

void TScreenSing::LeaveAfterFailedLoad() {
  FadeOut = true;
  if (SingHooks().Notice) SingHooks().Notice("SING_ERROR_LOADING_SONG");
  // After a failed load, jukebox mode or ScreenAfterQuit 1 lead back to the jukebox; otherwise to
  // song selection.
  FadeToFirst(*this, ModJukebox || ScreenAfterQuit == 1
                         ? std::initializer_list<TScreenId>{TScreenId::Jukebox, TScreenId::Main}
                         : std::initializer_list<TScreenId>{TScreenId::Song, TScreenId::Main});
}

// Ends the current song, selects the neighbouring visible song, opens its music and fades to
// itself so that the screen reloads with it.
void TScreenSing::JukeboxStep(bool ANext) {
  OnSongFinish();
  FadeOut = true;
  if (!CatSongs) return;
  if (ANext)
    CatSongs->SelectNextVisibleSong();
  else
    CatSongs->SelectPreviousVisibleSong();
  if (const TSong* Song = CatSongs->Entry(CatSongs->Selected)) OpenSongMusic(*Song);
  FadeTo(this);
}

// ---- Pause -------------------------------------------------------------------------------------

void TScreenSing::HandlePause() {
  // Pausing needs a loaded session. The music position is stored as the paused time before the
  // music stops, and the pause menu opens through its hook.
  if (!FSing || !FLoaded) return;
  FSing->SetPaused(true);
  FSing->SetPausedTime(static_cast<float>(FSing->Music().Position()));
  if (Music) Music->Stop();
  if (FSteppedMusic) FSteppedMusic->Playing = false;
  if (FVideo && FVideo->Loaded()) FVideo->Pause();
  if (SingHooks().ShowPauseMenu) SingHooks().ShowPauseMenu();
}

void TScreenSing::HandleUnpause() {
  if (!FSing || !FSing->Paused()) return;
  FSing->SetPaused(false);
  // Play resumes 3 seconds before the pause point, clamped at zero. For example, a pause at 10
  // seconds resumes at 7, and a pause at 2 resumes at 0.
  const double Resume = std::max(0.0, static_cast<double>(FSing->PausedTime()) - 3);
  if (Music) {
    Music->MoveTo(Resume);
    Music->Play();
  }
  if (FSteppedMusic) {
    // The stepped clock restarts at the same point, with the hook's fixed step or 0 when the hook
    // is unset, and the voices restart there too.
    FSteppedMusic->StartAt(Resume, SingHooks().FixedStep ? SingHooks().FixedStep() : 0);
    FSteppedMusic->Playing = true;
  }
  if (FVoices) FVoices->Restart(Resume);
  // The selection is cleared so that word highlighting starts afresh from the rewound point.
  LyricsMain.SetSelected(-1);
}

void TScreenSing::HandleRestart() {
  // The session is unpaused before finishing, so the reloaded screen does not start paused.
  if (FSing) FSing->SetPaused(false);
  OnSongFinish();
  FadeTo(this);
}

void TScreenSing::HandleQuit() {
  if (FSing) FSing->SetPaused(false);
  OnSongFinish();
  // Waits 100 ms after stopping the music before the fade to the next screen starts.
  SDL_Delay(100);
  FinishFade();
}

// ---- Input -------------------------------------------------------------------------------------

bool TScreenSing::ParseKeyboard(int AKey, std::uint32_t, bool APressedDown, std::uint16_t AModifiers) {
  // Key releases are ignored. The result is false only for skClose; every other key keeps the
  // screen running.
  if (!APressedDown) return true;
  const TSingKey K = SingKey(AKey, AModifiers, ModJukebox);
  switch (K.Action) {
    case skLeave:
      // Leaving a medley ends it: the score screen shows the songs sung so far.
      if (FMedleyWindow && CurrentSong) FinishMedleySong(*CurrentSong, Singers(), false);
      OnSongFinish();
      if (Music) Music->PlayBack();
      FinishFade();
      break;
    case skPause:
      if (!Paused()) HandlePause();
      break;
    case skNoteMod:
      if (NoteMods) NoteMods->SetMode(K.Value);
      break;
    case skNoteModNext:
      if (NoteMods) NoteMods->ModeNext();
      break;
    case skDebug:
      // Debug cycles through 0, 1, 2 and 3 and back to 0; the oscilloscope toggles between 0 and
      // 1.
      if (Options) Options->Settings.Debug = (Options->Settings.Debug + 1) % 4;
      break;
    case skOscilloscope:
      if (Options) Options->Settings.Oscilloscope = Options->Settings.Oscilloscope == 0 ? 1 : 0;
      break;
    case skNextSong:
    case skPrevSong:
      // Song skipping is ignored during a fade, so repeated presses cannot skip several songs at
      // once.
      if (!FadeOut) JukeboxStep(K.Action == skNextSong);
      break;
    case skClose:
      OnSongFinish();
      SDL_Delay(1);
      return false;
    case skNone:
      break;
  }
  return true;
}

bool TScreenSing::ParseMouseRightClick() {
  // A right click pauses and never unpauses.
  if (!Paused()) HandlePause();
  return true;
}

// ---- The script's view -------------------------------------------------------------------------

void TScreenSing::DumpState(nlohmann::json& AState) const {
  nlohmann::json J;
  const TSongTime* T = FSing ? &FSing->SongTime() : nullptr;
  // Time is 0 without a session, and the medley entry is null outside a medley.
  J["time"] = T ? T->Teraz : 0.0f;
  J["beat"] = LyricsState.ActBeat;
  J["line"] = LineText(LyricsMain);
  nlohmann::json Words = nlohmann::json::array();
  for (const TLyricsWord& W : LyricsMain.Word) Words.push_back(W.Text);
  J["words"] = std::move(Words);
  J["word"] = LyricsMain.Selected();
  J["next"] = LineText(LyricsSub);
  J["paused"] = Paused();
  J["duet"] = FLoaded && DuetLyrics();
  J["medley"] = FMedleyWindow ? MedleyDumpState() : nlohmann::json();
  nlohmann::json List = nlohmann::json::array();
  TMenuSingNotes* Notes = SingNotes();
  TMenuSingData* Data = SingData();
  // Only screen 0's frames are read, so note rects are listed only for players who have a lane
  // there.
  const std::vector<TNotesFrame> Frames = Notes ? Notes->Frames(0) : std::vector<TNotesFrame>();
  // Stops at whichever is smaller, the singer count or the player count.
  for (int P = 0; P < Singers() && Players && P < Players->Count(); ++P) {
    nlohmann::json Item;
    Item["ScoreTotalI"] = Players->Player[static_cast<std::size_t>(P)]->Score->ScoreTotalI();
    Item["part"] = SingerPartNum(P);
    std::vector<std::array<float, 4>> Song, Sung;
    if (SingDraw && CurrentSong && FLoaded)
      for (TNotesFrame Frame : Frames) {
        if (Frame.PlayerNum != P) continue;
        SingDraw->ManipulateNotesFrame(Frame);
        const TLaneState State = SingDraw->State();
        Song = BuildSentence(Frame, State, TLaneTextures{}, false).NoteRects;
        Sung = BuildSentenceSang(Frame, State, TLaneTextures{}, P).NoteRects;
      }
    Item["notes"] = RectsJson(Song);
    Item["sung"] = RectsJson(Sung);
    const TMenuLineBonus* Rating = Data ? Data->LineBonus(P) : nullptr;
    // The rating is empty while the player's popup is hidden or missing.
    Item["rating"] = Rating && Rating->Visible ? Rating->Text : std::string();
    List.push_back(std::move(Item));
  }
  J["players"] = std::move(List);
  AState["sing"] = std::move(J);
}
