/*
 * Tests TToolsProfileStore, which lists, adds, loads, saves and deletes profiles kept as
 * subfolders of Profiles, each with a profile.cvp file. List reads the display name from that
 * file, and Add checks the name, picks a free folder and writes the file. Load and Save move
 * values between the file and a TProfileForm while keeping other keys and sections. Delete removes
 * a folder without following links. The fixture injects the random numbers used for folder
 * suffixes, so results are fixed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ProfileTestFolder.h"
#include "tools/core/ProfileStore.h"

namespace fs = std::filesystem;

namespace {

class ProfileStoreTest : public TProfileTestFolder {
 protected:
  void SetUp() override {
    TProfileTestFolder::SetUp();
    Store = std::make_unique<TToolsProfileStore>(Root / "Profiles");
    // Returns 7 when the test gave no numbers; otherwise cycles through Randoms in order. This
    // lets each test decide which suffixes Add will try.
    Store->SetRandom([this] { return Randoms.empty() ? 7u : Randoms[Next++ % Randoms.size()]; });
  }
  // Gives folder:name pairs in List order, so expected results fit in one vector.
  std::vector<std::string> Pairs() const {
    std::vector<std::string> Out;
    for (const auto& Profile : Store->List()) Out.push_back(Profile.Folder + ":" + Profile.Name);
    return Out;
  }
  // Sets only the three fields these tests use; all other form fields keep their defaults.
  TProfileForm Form(std::string AName, std::string ALogin = "", bool ALocked = false) const {
    TProfileForm Out;
    Out.Name = std::move(AName);
    Out.Login = std::move(ALogin);
    Out.Locked = ALocked;
    return Out;
  }

  std::unique_ptr<TToolsProfileStore> Store;
  std::vector<std::uint32_t> Randoms;
  std::size_t Next = 0;
};

TEST_F(ProfileStoreTest, ListsEverySubFolderWithItsName) {
  EXPECT_TRUE(Store->List().empty());  // no Profiles folder yet
  Write("Profiles/b/profile.cvp", "[profile]\nname=Bob\n");
  // Section and key match without case and the value is trimmed, so the name reads Anna, not "
  // Anna ".
  Write("Profiles/a/profile.cvp", "[Profile]\nName = Anna \n");
  // A folder without profile.cvp, or with a file lacking the name key, still appears with the
  // error text. Plain files in Profiles are skipped.
  Write("Profiles/c/notes.txt", "");
  Write("Profiles/d/profile.cvp", "[profile]\nlogin=x\n");
  Write("Profiles/file.txt", "");
  // Folders come back sorted by folder name, even though b was written before a.
  EXPECT_EQ(Pairs(),
            (std::vector<std::string>{"a:Anna", "b:Bob", "c:Error - Name not found", "d:Error - Name not found"}));
}

TEST_F(ProfileStoreTest, AddWithGoodAndBadNames) {
  Write("Profiles/Zoe/profile.cvp", "[profile]\nname=Zoë\n");
  struct TCase {
    std::string Name;
    bool Ok;
    std::string Message;
    std::string Folder;
  };
  const TCase Cases[] = {
      {"Anna", true, "", "Anna"},
      {"anna", false, ProfileExistsText, ""},  // the listed name, without regard to case
      {"ZOË", true, "", "ZOË"},                // case folding is ASCII only, like the game's names
      {"../x", false, ProfileBadNameText, ""},
      {"a/b", false, ProfileBadNameText, ""},
      {"..", false, ProfileBadNameText, ""},
      {"", false, ProfileBadNameText, ""},
      {"Who?", false, ProfileBadNameText, ""},
      {"line\nbreak", false, ProfileBadNameText, ""},
      // The folder "Zoe" exists with another display name: a number is appended.
      {"Zoe", true, "", "Zoe7"},
  };
  for (const TCase& Case : Cases) {
    // List is read again for each case, so names added by earlier cases count as taken.
    const auto Result = Store->Add(Form(Case.Name, "login1", true), Store->List());
    EXPECT_EQ(Result.Ok, Case.Ok) << Case.Name;
    EXPECT_EQ(Result.Message, Case.Message) << Case.Name;
    EXPECT_EQ(Result.Folder, Case.Folder) << Case.Name;
    if (Case.Ok) {
      EXPECT_EQ(Read("Profiles/" + Case.Folder + "/profile.cvp"),
                "[profile]\nname=" + Case.Name + "\nlogin=login1\nlocked=yes\n");
    }
  }
  // The rejected names created nothing outside Profiles and no nested folder.
  EXPECT_FALSE(Exists("x"));
  EXPECT_FALSE(Exists("Profiles/a"));
  // ZOË got its own folder, and Zoe7 holds the display name Zoe beside the older Zoe folder named
  // Zoë.
  EXPECT_EQ(Pairs(), (std::vector<std::string>{"Anna:Anna", "ZOË:ZOË", "Zoe:Zoë", "Zoe7:Zoe"}));
}

TEST_F(ProfileStoreTest, AddTriesRandomNumbersUntilAFolderIsFree) {
  Write("Profiles/Max/x", "");
  Write("Profiles/Max5/x", "");
  Randoms = {5, 0x7FFFFFFF + 3u};  // the second wraps below 2^31 - 1
  // Max is taken, so a number is needed. The first random, 5, gives Max5, also taken; the second
  // wraps to 3, so Max3 is the first free folder.
  const auto Result = Store->Add(Form("Max"), {});
  EXPECT_TRUE(Result.Ok);
  EXPECT_EQ(Result.Folder, "Max3");
}

// Writing keeps the high scores and unknown keys of the file.
TEST_F(ProfileStoreTest, SaveKeepsScoresAndUnknownKeys) {
  const std::string Scores = "[song00001]\nartist=A\ntitle=T\nscoreE1=5000\n";
  // The blank line and the song section after the profile section must come through the save
  // unchanged.
  Write("Profiles/Anna/profile.cvp", "; mine\n[profile]\nname=Anna\nlocked=yes\ncolour=red\n\n" + Scores);
  TProfileForm Values;
  ASSERT_TRUE(Store->Load("Anna", Values).Ok);
  EXPECT_EQ(Values.Name, "Anna");
  EXPECT_TRUE(Values.Locked);
  Values.Name = "Anne";
  Values.Login = "anne9";
  Values.Locked = false;
  // Changed keys are rewritten in place and colour stays. Login, absent before, is added at the
  // end of the profile section.
  ASSERT_TRUE(Store->Save("Anna", Values).Ok);
  EXPECT_EQ(Read("Profiles/Anna/profile.cvp"),
            "; mine\n[profile]\nname=Anne\nlocked=no\ncolour=red\nlogin=anne9\n\n" + Scores);
  // A bad new name is refused with the same text Add uses, and a folder name with .. is refused
  // outright.
  EXPECT_EQ(Store->Save("Anna", Form("bad:name")).Message, ProfileBadNameText);
  EXPECT_FALSE(Store->Save("../Anna", Form("Anna")).Ok);
}

TEST_F(ProfileStoreTest, Avatars) {
  Write("picture.jpg", "new picture");
  Write("Profiles/Anna/profile.cvp", "[profile]\nname=Anna\navatar=Me.JPG\n");
  Write("Profiles/Anna/me.jpg", "old picture");
  TProfileForm Values;
  // The stored name is looked up without regard to case inside the folder.
  ASSERT_EQ(Store->Load("Anna", Values).Message, "");
  // SetAvatar keeps the name as stored, while AvatarPath points to the real file, found without
  // regard to case.
  EXPECT_EQ(Values.SetAvatar, "Me.JPG");
  EXPECT_EQ(Values.AvatarPath, Root / "Profiles/Anna/me.jpg");

  // A new picture is copied in as avatar.jpg.
  Values.AvatarPath = Root / "picture.jpg";
  ASSERT_TRUE(Store->Save("Anna", Values).Ok);
  EXPECT_EQ(Read("Profiles/Anna/avatar.jpg"), "new picture");
  // The avatar key keeps its place and now names the copy. Login and locked are written even when
  // empty or off.
  EXPECT_EQ(Read("Profiles/Anna/profile.cvp"), "[profile]\nname=Anna\navatar=avatar.jpg\nlogin=\nlocked=no\n");

  // Saving the folder's own avatar.jpg again copies nothing.
  ASSERT_TRUE(Store->Load("Anna", Values).Ok);
  EXPECT_EQ(Values.AvatarPath, Root / "Profiles/Anna/avatar.jpg");
  // AvatarPath already is the folder's avatar.jpg, so the file stays as it was.
  ASSERT_TRUE(Store->Save("Anna", Values).Ok);
  EXPECT_EQ(Read("Profiles/Anna/avatar.jpg"), "new picture");

  // Removing it deletes the key and the stored file.
  Values.AvatarPath.clear();
  // An empty path means no avatar.
  ASSERT_TRUE(Store->Save("Anna", Values).Ok);
  EXPECT_FALSE(Exists("Profiles/Anna/avatar.jpg"));
  EXPECT_EQ(Read("Profiles/Anna/profile.cvp"), "[profile]\nname=Anna\nlogin=\nlocked=no\n");

  // A picture that cannot be copied: the key goes and the message says so.
  Values.AvatarPath = Root / "missing.jpg";
  const auto Result = Store->Save("Anna", Values);
  // The save still succeeds; only the avatar is dropped, and the message says so.
  EXPECT_TRUE(Result.Ok);
  EXPECT_EQ(Result.Message, AvatarCopyText);
}

// A stored avatar name that is not a plain file name never reaches a delete.
TEST_F(ProfileStoreTest, StoredAvatarOutsideTheFolderIsNeverDeleted) {
  Write("victim.txt", "keep me");
  Write("Profiles/Anna/profile.cvp", "[profile]\nname=Anna\navatar=../../victim.txt\n");
  TProfileForm Values;
  // The stored name has path parts, so Load rejects it with AvatarLoadText and gives no path.
  EXPECT_EQ(Store->Load("Anna", Values).Message, AvatarLoadText);
  EXPECT_TRUE(Values.AvatarPath.empty());
  ASSERT_TRUE(Store->Save("Anna", Values).Ok);
  EXPECT_EQ(Read("victim.txt"), "keep me");
  // Even when SetAvatar names the file directly, Save must not delete it.
  Values.SetAvatar = (Root / "victim.txt").string();
  ASSERT_TRUE(Store->Save("Anna", Values).Ok);
  EXPECT_EQ(Read("victim.txt"), "keep me");
}

TEST_F(ProfileStoreTest, DeleteDoesNotFollowLinks) {
  Write("outside/precious.txt", "keep me");
  Write("Profiles/Anna/profile.cvp", "[profile]\nname=Anna\n");
  Write("Profiles/Anna/sub/deep.txt", "");
  // One link sits inside Anna and one link is itself a profile folder; both point to outside.
  fs::create_directory_symlink(Root / "outside", Root / "Profiles/Anna/link");
  fs::create_directory_symlink(Root / "outside", Root / "Profiles/Linked");
  struct TCase {
    std::string Folder;
    bool Ok;
  };
  // Anna goes with all its contents and Linked is removed as a link. Names that leave Profiles,
  // and the empty name, fail.
  const TCase Cases[] = {{"Anna", true}, {"Linked", true}, {"..", false}, {"../outside", false}, {"", false}};
  for (const TCase& Case : Cases) EXPECT_EQ(Store->Delete(Case.Folder).Ok, Case.Ok) << Case.Folder;
  EXPECT_FALSE(Exists("Profiles/Anna"));
  EXPECT_FALSE(Exists("Profiles/Linked"));
  EXPECT_EQ(Read("outside/precious.txt"), "keep me");
  // Profiles itself is never deleted.
  EXPECT_TRUE(Exists("Profiles"));
}

TEST(ProfileStoreText, DeleteQuestion) {
  EXPECT_EQ(DeleteQuestion("Anna"), "Sure to delete profile \"Anna\" from HDD ? This is cannot be undone! Be warned !");
}

}  // namespace
