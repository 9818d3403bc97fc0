// The forms driven offscreen: buttons are clicked, edits typed into, and what reaches the
// prompter, the launcher and the files is checked.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/tools/forms/Recorders.h"
#include "tools/forms/FormAbout.h"
#include "tools/forms/FormConfigure.h"
#include "tools/forms/FormMain.h"
#include "tools/forms/FormMaintenance.h"
#include "tools/forms/FormProfile.h"
#include "tools/forms/FormProfileManager.h"
#include "tools/forms/FormRunSpecial.h"

namespace fs = std::filesystem;

namespace {

// The button with that caption, inside the group box of that title when one is given.
QAbstractButton* Button(QWidget* ARoot, const QString& AText, const QString& AGroup = {}) {
  QWidget* Root = ARoot;
  if (!AGroup.isEmpty())
    for (QGroupBox* Box : ARoot->findChildren<QGroupBox*>())
      if (Box->title() == AGroup) Root = Box;
  for (QAbstractButton* Found : Root->findChildren<QAbstractButton*>())
    if (Found->text() == AText) return Found;
  qFatal("no button \"%s\" in \"%s\"", qPrintable(AText), qPrintable(AGroup));
}

// A click as the user makes it (press and release, with every signal), but not by screen position:
// quick synthetic clicks at nearby places would be merged into double clicks.
void Click(QWidget* ARoot, const QString& AText, const QString& AGroup = {}) {
  QAbstractButton* Target = Button(ARoot, AText, AGroup);
  QVERIFY2(Target->isEnabled() && Target->isVisible(), qPrintable(AText));
  Target->click();
}

void WriteFile(const fs::path& AFile, const std::string& AText) {
  fs::create_directories(AFile.parent_path());
  std::ofstream(AFile, std::ios::binary) << AText;
}

QString ReadFile(const fs::path& AFile) {
  std::ifstream In(AFile, std::ios::binary);
  std::stringstream Text;
  Text << In.rdbuf();
  return QString::fromStdString(Text.str());
}

// Shows a form and waits until it is laid out, so clicks land on its buttons.
void ShowForm(QWidget& AForm) {
  AForm.show();
  QVERIFY(QTest::qWaitForWindowExposed(&AForm));
}

}  // namespace

class TFormsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir FTemp;
  fs::path FGame;  // a fake installation: the game's executable and nothing else yet
  TRecordingPrompter FPrompter;
  TRecordingLauncher FLauncher;
  TToolsServices FServices;
  std::function<void(QDialog&)> FOnDialog;  // what the test does inside the next modal form
  int FDialogs = 0;

 private slots:
  void init() {
    QVERIFY(FTemp.isValid());
    FGame = fs::path(FTemp.path().toStdString()) / QTest::currentTestFunction();
    fs::remove_all(FGame);
    WriteFile(FGame / "cantovo", "");
    FPrompter = TRecordingPrompter();
    FLauncher = TRecordingLauncher();
    FServices = TToolsServices();
    FServices.Prompter = &FPrompter;
    FServices.Launcher = &FLauncher;
    FDialogs = 0;
    FOnDialog = nullptr;
    FServices.Exec = [this](QDialog& ADialog) {
      ++FDialogs;
      ShowForm(ADialog);
      if (FOnDialog) FOnDialog(ADialog);
      return ADialog.result();
    };
  }

  // The parameters form's choices reach the game as one argument each, after the question.
  void RunWithSpecialParams() {
    TFormMain Main(FServices, FGame, FGame / "none.ini");
    ShowForm(Main);
    FOnDialog = [](QDialog& ADialog) {
      QCOMPARE(ADialog.windowTitle(), QString("Run Cantovo with parameters"));
      // Only what the game acts on: no renderer and no edit-mode values.
      for (const char* Gone : {"Renderer", "Edit Mode - Midi delay", "Edit Mode - Wave volume", "Direct3D", "85%"}) {
        bool Found = false;
        for (const QAbstractButton* B : ADialog.findChildren<QAbstractButton*>()) Found = Found || B->text() == Gone;
        for (const QGroupBox* G : ADialog.findChildren<QGroupBox*>()) Found = Found || G->title() == Gone;
        QVERIFY2(!Found, Gone);
      }
      Click(&ADialog, "1280x720", "Resolution");
      Click(&ADialog, "High", "Texture filtering");
      Click(&ADialog, "No BG music", "Other");
      Click(&ADialog, "Debug", "Other");
      QCOMPARE(Button(&ADialog, "Debug")->toolTip(), QString("-debug"));
      Click(&ADialog, "Run Cantovo");
    };
    Click(&Main, "Run Cantovo with special params");
    QCOMPARE(FDialogs, 1);
    QCOMPARE(FPrompter.Texts(),
             QStringList{"Cantovo will run with these parameters:\n -debug -1280x720 -filtering3 -nobgmusic"});
    QCOMPARE(FLauncher.Starts.size(), std::size_t(1));
    const auto& Start = FLauncher.Starts[0];
    QCOMPARE(Start.Program, QString::fromStdString((FGame / "cantovo").string()));
    QCOMPARE(Start.Args, (QStringList{"-debug", "-1280x720", "-filtering3", "-nobgmusic"}));
    QCOMPARE(Start.WorkDir, QString::fromStdString(FGame.string()));
  }

  // Nothing chosen asks about the defaults; "No" starts nothing and keeps the form open.
  void RunDefaultsAndNo() {
    TFormMain Main(FServices, FGame, FGame / "none.ini");
    ShowForm(Main);
    FPrompter.Answer = false;
    FOnDialog = [](QDialog& ADialog) {
      Click(&ADialog, "Run Cantovo");
      QVERIFY(ADialog.isVisible());
      ADialog.reject();
    };
    Click(&Main, "Run Cantovo with special params");
    QCOMPARE(FPrompter.Texts(), QStringList{"Cantovo will run with default parameters!"});
    QVERIFY(FLauncher.Starts.empty());
    // The plain start: no arguments at all; a refused start is reported.
    FLauncher.Result = false;
    Click(&Main, "Run Cantovo");
    QCOMPARE(FLauncher.Starts.size(), std::size_t(1));
    QVERIFY(FLauncher.Starts[0].Args.isEmpty());
    QCOMPARE(FPrompter.Texts().last(), "Cannot start " + QString::fromStdString((FGame / "cantovo").string()));
  }

  // Without a game the tools that need one are off and the start-up says why.
  void NoGameFound() {
    fs::remove(FGame / "cantovo");
    TFormMain Main(FServices, FGame, FGame / "none.ini");
    ShowForm(Main);
    for (const char* Caption :
         {"Profile manager", "Configuration", "Maintenance", "Run Cantovo with special params", "Run Cantovo"})
      QVERIFY2(!Button(&Main, Caption)->isEnabled(), Caption);
    QVERIFY(Button(&Main, "About")->isEnabled());
    QVERIFY(Button(&Main, "Exit")->isEnabled());
    QCOMPARE(Main.findChild<QLabel*>("lDefaultDir")->text(), QString(WrongDirectory));
    Main.ReportStartupError();
    QCOMPARE(FPrompter.Texts(),
             QStringList{"Found path () to Cantovo but this directory doesnt exist! Please reinstall Cantovo."});
    QVERIFY(!Button(&Main, "Change directory")->isHidden());

    // Picking the game's executable records its folder in install.ini and restarts the tools.
    const fs::path Other = FGame / "elsewhere";
    WriteFile(Other / "cantovo", "");
    WriteFile(Other / "readme", "");
    bool Restarted = false;
    FServices.Restart = [&Restarted] { Restarted = true; };
    FPrompter.Files = {QString::fromStdString((Other / "readme").string()),
                       QString::fromStdString((Other / "cantovo").string())};
    Click(&Main, "Change directory");
    QCOMPARE(FPrompter.Texts().last(), QString("Invalid directory :). Nothing changed."));
    QVERIFY(!Restarted);
    Click(&Main, "Change directory");
    QVERIFY(Restarted);
    QCOMPARE(ReadFile(FGame / "none.ini"), QString::fromStdString("[Cantovo]\nInstallDir=" + Other.string() + "\n"));
  }

  void Configure() {
    const fs::path Config = FGame / "config.ini";
    WriteFile(Config,
              "; keep\n[Graphics]\nScreens=2\nFullScreen=off\nResolution=1024x768\n[Path]\nSongs=/my/songs\n"
              "[Name]\nP1=Anna\n");
    TFConfigure Form(FServices, Config, nullptr, QSize(1920, 1080));
    ShowForm(Form);
    QVERIFY(Button(&Form, "2", "Screens")->isChecked());
    QVERIFY(Button(&Form, "Off", "Fullscreen")->isChecked());
    QVERIFY(Button(&Form, "Stable", "Update channel")->isChecked());
    QVERIFY(!Button(&Form, "Developer", "Update channel")->isEnabled());
    auto* ResW = Form.findChild<QLineEdit*>("eResW");
    QCOMPARE(ResW->text(), QString("1024"));
    QCOMPARE(Form.findChild<QLabel*>("lSongsDir")->text(), QString("/my/songs"));
    // A bad width is reported and replaced by the file's.
    ResW->setText("0");
    QVERIFY(!Form.CheckResolution(ResW, "1024"));
    QCOMPARE(FPrompter.Texts(), QStringList{"Resolution must be bigger than 0"});
    QCOMPARE(ResW->text(), QString("1024"));
    ResW->clear();
    QTest::keyClicks(ResW, "1280");
    Form.findChild<QLineEdit*>("eResH")->setText("720");
    FPrompter.Files = {"/other/songs"};
    Click(&Form, "Change directory");
    QCOMPARE(FPrompter.Filters.last(), QString("Select new Songs directory"));
    Click(&Form, "On", "Fullscreen");
    Click(&Form, "Experimental", "Update channel");
    Click(&Form, "Save");
    QCOMPARE(Form.result(), int(QDialog::Accepted));
    QCOMPARE(ReadFile(Config), QString("; keep\n[Graphics]\nScreens=2\nFullScreen=On\nResolution=1280x720\n[Path]\n"
                                       "Songs=/other/songs\n[Name]\nP1=Anna\n\n[Net]\nUpdateChannel=1\n"));
  }

  void ConfigureDefaultSongsAndReset() {
    const fs::path Config = FGame / "config.ini";
    WriteFile(Config, "[Path]\nSongs=/my/songs\n");
    {
      TFConfigure Form(FServices, Config, nullptr, QSize(800, 600));
      ShowForm(Form);
      Click(&Form, "Set default");
      Click(&Form, "Save");
      // The update channel counts as stable when the file has none, so it is written too.
      QCOMPARE(ReadFile(Config), QString("[Path]\n\n[Graphics]\nResolution=800x600\n\n[Net]\nUpdateChannel=0\n"));
    }
    TFConfigure Form(FServices, Config, nullptr, QSize(800, 600));
    ShowForm(Form);
    FPrompter.Answer = false;
    Click(&Form, "Reset all setting to default !");
    QVERIFY(fs::exists(Config));
    FPrompter.Answer = true;
    Click(&Form, "Reset all setting to default !");
    QVERIFY(!fs::exists(Config));
    QCOMPARE(FPrompter.Prompts.back().Icon, piWarning);
  }

  // The song folders: shown from the file, added with the picker (a folder already covered by
  // another is refused with the reason), removed, and written in order on save.
  void SongFolders() {
    const fs::path Config = FGame / "config.ini";
    const std::string Music = (FGame / "Music").string(), Stick = (FGame / "Stick").string();
    fs::create_directories(FGame / "Music" / "Pop");
    fs::create_directories(FGame / "Stick");
    WriteFile(Config, "[SongPaths]\nFolder1=/usr/share/cantovo/Songs/\nFolder2=" + Music + "\n[Game]\nTabs=On\n");
    TFConfigure Form(FServices, Config, nullptr, QSize(800, 600), {"/unused/default/"});
    ShowForm(Form);
    auto* List = Form.findChild<QListWidget*>("lwSongFolders");
    QCOMPARE(List->count(), 2);
    QCOMPARE(List->item(1)->text(), QString::fromStdString(Music));
    FPrompter.Files = {QString::fromStdString(Music + "/Pop"), QString::fromStdString(Stick)};
    Click(&Form, "Add folder");
    QCOMPARE(List->count(), 2);
    QVERIFY2(FPrompter.Texts().last().contains("lies inside"), qPrintable(FPrompter.Texts().last()));
    Click(&Form, "Add folder");
    QCOMPARE(FPrompter.Filters.last(), QString("Add a song folder"));
    QCOMPARE(List->count(), 3);
    List->setCurrentRow(0);
    Click(&Form, "Remove folder");
    Click(&Form, "Save");
    QCOMPARE(Form.result(), int(QDialog::Accepted));
    QVERIFY2(ReadFile(Config).startsWith(QString::fromStdString("[SongPaths]\nFolder1=" + Music + "\nFolder2=" + Stick +
                                                                "\n[Game]\nTabs=On\n")),
             qPrintable(ReadFile(Config)));
  }

  // Without a list in the file the game's defaults show, and an untouched list is not written.
  void SongFoldersDefaultsStayUnwritten() {
    const fs::path Config = FGame / "config.ini";
    WriteFile(Config, "[Graphics]\nResolution=800x600\n");
    TFConfigure Form(FServices, Config, nullptr, QSize(800, 600), {"/usr/share/cantovo/Songs/", "/home/a/Songs/"});
    ShowForm(Form);
    auto* List = Form.findChild<QListWidget*>("lwSongFolders");
    QCOMPARE(List->count(), 2);
    QCOMPARE(List->item(0)->text(), QString("/usr/share/cantovo/Songs/"));
    Click(&Form, "Save");
    QVERIFY2(!ReadFile(Config).contains("SongPaths"), qPrintable(ReadFile(Config)));
  }

  void Maintenance() {
    WriteFile(FGame / "Temp" / "x" / "y.txt", "");
    WriteFile(FGame / "covers.cache", "");
    TFMaintenance Form(FServices, FGame.string());
    ShowForm(Form);
    Click(&Form, "Clear");
    QCOMPARE(FPrompter.Texts(), QStringList{"Nothing checked. Not clearing."});
    Click(&Form, "Clear Temp directory");
    Click(&Form, "Clear covers cache");
    Click(&Form, "Clear");
    QCOMPARE(FPrompter.Texts().mid(1), (QStringList{"Temp directory cleanup complete!", "Covers cache deleted!"}));
    QVERIFY(fs::is_empty(FGame / "Temp"));
    QVERIFY(!fs::exists(FGame / "covers.cache"));
  }

  // Modify and Delete on an empty list do nothing at all.
  void ProfileManagerEmptyList() {
    TFProfileManager Form(FServices, FGame / "Profiles");
    ShowForm(Form);
    Click(&Form, "Modify");
    Click(&Form, "Delete");
    QTest::keyClick(Form.List(), Qt::Key_Delete);
    QCOMPARE(FDialogs, 0);
    QVERIFY(FPrompter.Prompts.empty());
  }

  void ProfileManagerAddModifyDelete() {
    const fs::path Profiles = FGame / "Profiles";
    WriteFile(Profiles / "Bob" / "profile.cvp", "[profile]\nname=Bob\n[song00001]\nartist=A\ntitle=T\n");
    TFProfileManager Form(FServices, Profiles);
    ShowForm(Form);
    QCOMPARE(Form.List()->count(), 1);

    // Add: a name that would leave the folder is refused, a good one is created.
    for (const char* Name : {"../evil", "Anna"}) {
      FOnDialog = [Name](QDialog& ADialog) {
        QTest::keyClicks(ADialog.findChild<QLineEdit*>("eName"), Name);
        QTest::keyClicks(ADialog.findChild<QLineEdit*>("eLogin"), "anna1");
        Click(&ADialog, "Save");
      };
      Click(&Form, "Add");
    }
    QCOMPARE(FPrompter.Texts(), QStringList{ProfileBadNameText});
    QVERIFY(!fs::exists(FGame / "evil"));
    QCOMPARE(Form.List()->count(), 2);
    QCOMPARE(Form.List()->item(0)->text(), QString("Anna"));
    QCOMPARE(ReadFile(Profiles / "Anna" / "profile.cvp"), QString("[profile]\nname=Anna\nlogin=anna1\nlocked=no\n"));

    // Modify Bob: lock him and give him an avatar; his scores stay.
    const fs::path Picture = FGame / "face.jpg";
    QImage Face(8, 8, QImage::Format_RGB32);
    Face.fill(Qt::red);
    QVERIFY(Face.save(QString::fromStdString(Picture.string()), "JPG"));
    FPrompter.Files = {QString::fromStdString(Picture.string())};
    FOnDialog = [](QDialog& ADialog) {
      auto& Profile = static_cast<TFProfile&>(ADialog);
      QCOMPARE(ADialog.findChild<QLineEdit*>("eName")->text(), QString("Bob"));
      Click(&ADialog, "Locked");
      Click(&ADialog, "Set");
      QVERIFY(Profile.HasPicture());
      Click(&ADialog, "Save");
    };
    Form.List()->setCurrentRow(1);
    Click(&Form, "Modify");
    QCOMPARE(FPrompter.Filters.last(), QString("JPEG Image File (*.jpg *.jpeg)"));
    QCOMPARE(ReadFile(Profiles / "Bob" / "profile.cvp"),
             QString("[profile]\nname=Bob\nlogin=\nlocked=yes\navatar=avatar.jpg\n[song00001]\nartist=A\ntitle=T\n"));
    QVERIFY(fs::exists(Profiles / "Bob" / "avatar.jpg"));

    // Removing the avatar deletes the stored picture too.
    FOnDialog = [](QDialog& ADialog) {
      auto& Profile = static_cast<TFProfile&>(ADialog);
      QVERIFY(Profile.HasPicture());
      Click(&ADialog, "Remove");
      QVERIFY(!Profile.HasPicture());
      Click(&ADialog, "Save");
    };
    Click(&Form, "Modify");
    QVERIFY(!fs::exists(Profiles / "Bob" / "avatar.jpg"));

    // Delete asks with the folder's name; "No" keeps it, the Delete key with "Yes" removes it.
    FPrompter.Prompts.clear();
    FPrompter.Answer = false;
    Click(&Form, "Delete");
    QCOMPARE(FPrompter.Texts(),
             QStringList{"Sure to delete profile \"Bob\" from HDD ? This is cannot be undone! Be warned !"});
    QVERIFY(fs::exists(Profiles / "Bob"));
    FPrompter.Answer = true;
    QTest::keyClick(Form.List(), Qt::Key_Delete);
    QVERIFY(!fs::exists(Profiles / "Bob"));
    QCOMPARE(Form.List()->count(), 1);
    QCOMPARE(Form.List()->currentRow(), 0);
  }

  // The real launcher reports a program that cannot be started instead of claiming success.
  void LauncherReportsFailure() {
    TProcessLauncher Launcher;
    QVERIFY(!Launcher.Start(QString::fromStdString((FGame / "no-such-game").string()), {"-debug"},
                            QString::fromStdString(FGame.string())));
  }

  void About() {
    TFormAbout Form;
    ShowForm(Form);
    QCOMPARE(Form.findChild<QLabel*>("lVersion")->text(), ToolsVersion());
    Click(&Form, "Life with colors :)");
    QVERIFY(Form.Playing());
    Click(&Form, "Life with colors :)");
    QVERIFY(!Form.Playing());
  }

  // The forms as they look (the main window and the parameters form for the documentation); also
  // proves they lay out and paint.
  void Screenshot() {
    WriteFile(FGame / "install.ini", "[Cantovo]\nInstallDir=" + FGame.string() + "\nInstallVer=1.1.2\n");
    const fs::path Icons = fs::path(CANTOVO_BUILD) / "Resources" / "icons" / "256";
    fs::create_directories(FGame / "Resources" / "icons" / "256");
    fs::copy_file(Icons / "cantovo-tools.png", FGame / "Resources" / "icons" / "256" / "cantovo-tools.png");
    TFormMain Main(FServices, FGame, FGame / "install.ini");
    ShowForm(Main);
    QVERIFY(!Main.findChild<QLabel*>("iBanner")->pixmap().isNull());
    const QImage Shot = Main.grab().toImage();
    QVERIFY(Shot.width() >= 380 && Shot.height() > 200);
    QVERIFY(Shot.save("tools-main.png"));
    TFRunSpecial Run(FServices, "cantovo", "", &Main);
    ShowForm(Run);
    QVERIFY(Run.grab().toImage().save("tools-run.png"));
    WriteFile(FGame / "config.ini", "[SongPaths]\nFolder1=/usr/share/cantovo/Songs/\n"
                                    "Folder2=/home/ann/.local/share/cantovo/Songs/\nFolder3=/home/ann/Music/Karaoke/\n"
                                    "Folder4=/media/ann/KARAOKE/\n");
    TFConfigure Configure(FServices, FGame / "config.ini", &Main, QSize(1280, 720));
    ShowForm(Configure);
    QVERIFY(Configure.grab().toImage().save("tools-configure.png"));
    TFProfile Profile(FServices, TProfileForm(), &Main);
    ShowForm(Profile);
    QVERIFY(Profile.grab().toImage().save("tools-profile.png"));
  }
};

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  TFormsTest Test;
  return QTest::qExec(&Test, argc, argv);
}

#include "FormsTest.moc"
