/*
 * Tests for the profile store: the checks on names and file names, the renumbering of player slots
 * after a delete, and a TProfile built over a temporary folder for each test. Fixture tests write
 * profile.cvp files through the helper, build TProfile on the root, call LoadProfiles and compare
 * the in-memory Profile list with the files on disk. Renames take two steps: ChangeProfileName
 * only records a pending name, SaveProfiles or UpdateProfileName applies it, and UndoAllChanges
 * drops it. Arrays of six player slot indices are handed to the store, and deletes rewrite them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/profiles/Profile.h"
#include "tests/app/ProfileTestFolder.h"

namespace {

// Adds profile-specific helpers on top of the per-test temporary root.
class ProfileTest : public TProfileTestFolder {
 protected:
  // Writes the smallest profile file, a [profile] section with a name line. AExtra is appended as
  // it is, so each extra line must end with its own newline, as in "locked=yes\n".
  void AddProfile(const std::string& AFolder, const std::string& AName, const std::string& AExtra = "") {
    Write(AFolder + "/profile.cvp", "[profile]\nname=" + AName + "\n" + AExtra);
  }
  // Collects the names in list order, so one comparison checks both the content and the load
  // order.
  std::vector<std::string> Names(const TProfile& AProfile) const {
    std::vector<std::string> Out;
    for (const auto& Entry : AProfile.Profile) Out.push_back(Entry.Name);
    return Out;
  }
};

TEST(ProfileName, Validity) {
  struct TCase {
    std::string Name;
    bool Valid;
  };
  // Accepted names include non-ASCII UTF-8 and a dot inside the name. Rejected ones are the empty
  // name, names made only of dots, path separators and the characters : ? " * < > |, control
  // characters (a C1 one in UTF-8 among them) and an embedded NUL. The NUL case needs the explicit
  // length 3, because a plain literal would stop at the NUL.
  const TCase Cases[] = {
      {"Anna", true},        {"Zoë Ünal", true},   {"日本", true},     {"New Plr 001", true}, {"a.b", true},
      {"", false},           {".", false},         {"..", false},      {"a:b", false},        {"a?b", false},
      {"a\"b", false},       {"a*b", false},       {"a/b", false},     {"a<b", false},        {"a>b", false},
      {"a\\b", false},       {"a|b", false},       {"a\tb", false},    {"a\nb", false},       {"a\x7f", false},
      {"a\xC2\x85", false},  {std::string("a\0b", 3), false},
  };
  // Streaming Case.Name names the failing case in the message.
  for (const TCase& Case : Cases) EXPECT_EQ(IsValidProfileName(Case.Name), Case.Valid) << Case.Name;
}

TEST(ProfileName, PlainFileName) {
  EXPECT_TRUE(IsPlainFileName("avatar.jpg"));
  // Rejects the empty name, dot names, any path with either kind of separator, absolute paths and
  // control characters.
  for (const char* Name : {"", ".", "..", "../avatar.jpg", "/etc/passwd", "sub/a.jpg", "..\\a.jpg", "a\nb"})
    EXPECT_FALSE(IsPlainFileName(Name)) << Name;
}

TEST(ProfileSlots, AdjustAfterDelete) {
  struct TCase {
    std::array<int, 6> Before;
    int Deleted, NewCount;
    std::array<int, 6> After;
  };
  // Each case holds six slots, the deleted index, the count after the delete and the expected
  // slots. In the second case, deleting index 2 of three leaves two profiles, so the slots that
  // named 2 drop to 1. In the third, the only profile goes, so every slot becomes -1, including
  // one that already was.
  const TCase Cases[] = {
      {{0, 2, 2, -1, 1, 0}, 1, 2, {0, 1, 1, -1, 1, 0}},  // of [A, B, C]: 1 now names C
      {{0, 1, 2, 2, 0, 0}, 2, 2, {0, 1, 1, 1, 0, 0}},    // the last one: limited to the new last
      {{0, 0, 0, 0, 0, -1}, 0, 0, {-1, -1, -1, -1, -1, -1}},
  };
  for (const TCase& Case : Cases) {
    auto Slots = Case.Before;
    AdjustSlotsAfterDelete(Slots, Case.Deleted, Case.NewCount);
    EXPECT_EQ(Slots, Case.After);
  }
}

// Folder b is written first to show that the order comes from the folder names and not from
// creation. A folder without profile.cvp and a .cvp lying in the root itself are both skipped.
TEST_F(ProfileTest, LoadReadsFoldersWithProfileFileInNameOrder) {
  AddProfile("b", "Bob", "locked=yes\navatar=avatar.jpg\nlogin=bob1\n");
  AddProfile("a", "Anna", "locked=no\n");
  Write("empty/readme.txt", "not a profile");
  Write("loose.cvp", "[profile]\nname=Loose\n");
  TProfile Profiles(Root.string());
  Profiles.LoadProfiles();
  // ASSERT, because the checks below index into the list.
  ASSERT_EQ(Names(Profiles), (std::vector<std::string>{"Anna", "Bob"}));
  // Dir is relative to the root and ends in a slash.
  EXPECT_EQ(Profiles.Profile[0].Dir, "a/");
  EXPECT_FALSE(Profiles.Profile[0].Locked);
  EXPECT_EQ(Profiles.Profile[0].AvatarName, "");
  EXPECT_EQ(Profiles.Profile[1].Dir, "b/");
  EXPECT_TRUE(Profiles.Profile[1].Locked);
  EXPECT_EQ(Profiles.Profile[1].AvatarName, "avatar.jpg");
  // NewName is empty right after a load; UndoAllChanges fills it with the current name, as the
  // undo test shows.
  EXPECT_EQ(Profiles.Profile[1].NewName, "");
  EXPECT_EQ(Profiles.GetProfileNumber("Bob"), 1);
  // Lookup is case-sensitive, and only loaded profiles are found.
  EXPECT_EQ(Profiles.GetProfileNumber("bob"), -1);
  EXPECT_EQ(Profiles.GetProfileNumber("Loose"), -1);
  // A second load starts afresh.
  Profiles.LoadProfiles();
  // The count stays 2, so the list is not appended to a second time.
  EXPECT_EQ(Profiles.GetProfilesCount(), 2);
}

TEST_F(ProfileTest, MissingDirectoryGivesNoProfiles) {
  // A root that does not exist gives an empty list, not an error.
  TProfile Profiles((Root / "nothing").string());
  Profiles.LoadProfiles();
  EXPECT_EQ(Profiles.GetProfilesCount(), 0);
}

TEST_F(ProfileTest, AvatarOutsideTheFolderIsIgnored) {
  // Each avatar value leads out of the profile folder, either upward, absolute or into a
  // subfolder. The remove_all makes each load see only the one profile written in this iteration.
  for (const char* Avatar : {"../b/avatar.jpg", "/etc/passwd", "sub/avatar.jpg"}) {
    std::filesystem::remove_all(Root);
    AddProfile("a", "Anna", std::string("avatar=") + Avatar + "\n");
    TProfile Profiles(Root.string());
    Profiles.LoadProfiles();
    ASSERT_EQ(Profiles.GetProfilesCount(), 1);
    EXPECT_EQ(Profiles.Profile[0].AvatarName, "") << Avatar;
  }
}

// The avatar is named "Avatar.JPG" but stored as "avatar.jpg", so the lookup must ignore case. The
// missing file and index 7 must never reach the loader.
TEST_F(ProfileTest, LoadAvatarGoesThroughTheLoader) {
  AddProfile("a", "Anna", "avatar=Avatar.JPG\n");
  AddProfile("b", "Bob", "avatar=missing.jpg\n");
  Write("a/avatar.jpg", "picture");
  // An empty local subclass, so make_shared yields a non-null texture the test can compare.
  struct TPicture : TAvatarTexture {};
  std::vector<std::filesystem::path> Loaded;
  TProfile Profiles(Root.string());
  // The loader records each path it is asked for, so the test can count the reads.
  Profiles.SetAvatarLoader([&](const std::filesystem::path& AFile) {
    Loaded.push_back(AFile);
    return std::make_shared<TPicture>();
  });
  Profiles.LoadProfiles();
  Profiles.LoadAvatar(0);
  Profiles.LoadAvatar(1);
  Profiles.LoadAvatar(7);
  // One call in all: the missing file and the bad index never reach the loader.
  ASSERT_EQ(Loaded.size(), 1u);
  EXPECT_EQ(Loaded[0], Root / "a" / "avatar.jpg");  // found whatever the case
  EXPECT_NE(Profiles.Profile[0].AvatarTexture, nullptr);
  EXPECT_EQ(Profiles.Profile[1].AvatarTexture, nullptr);
  // Avatar reads a picture only when none is loaded; LoadAvatar reads it again.
  const auto First = Profiles.Profile[0].AvatarTexture;
  // Avatar returns the cached texture without a new read, and nullptr for a profile without a
  // picture or an index out of range.
  EXPECT_EQ(Profiles.Avatar(0), First);
  EXPECT_EQ(Profiles.Avatar(1), nullptr);
  EXPECT_EQ(Profiles.Avatar(7), nullptr);
  EXPECT_EQ(Loaded.size(), 1u);
  // Dropping the texture makes the next Avatar call read it again, so the count goes to 2.
  Profiles.Profile[0].AvatarTexture.reset();
  EXPECT_NE(Profiles.Avatar(0), nullptr);
  EXPECT_EQ(Loaded.size(), 2u);
}

TEST_F(ProfileTest, CreateWritesFolderAndName) {
  // The Profiles directory does not exist yet, so creation must make it.
  TProfile Profiles((Root / "Profiles").string());
  ASSERT_TRUE(Profiles.CreateProfile("Zoë"));
  ASSERT_EQ(Profiles.GetProfilesCount(), 1);
  EXPECT_EQ(Profiles.Profile[0].Dir, "Zoë/");
  EXPECT_EQ(Profiles.Profile[0].Name, "Zoë");
  EXPECT_FALSE(Profiles.Profile[0].Locked);
  // The new file holds exactly the section and the name line.
  EXPECT_EQ(Read("Profiles/Zoë/profile.cvp"), "[profile]\nname=Zoë\n");
  // A second store over the same root finds the new profile, so creation wrote everything a load
  // needs.
  TProfile Reloaded((Root / "Profiles").string());
  Reloaded.LoadProfiles();
  EXPECT_EQ(Names(Reloaded), std::vector<std::string>{"Zoë"});
}

TEST_F(ProfileTest, CreateRefusesInvalidNamesAndExistingFolders) {
  // Anna is a profile with an extra line; Bob is a folder without a profile file.
  AddProfile("Anna", "Anna", "scoreE1=5\n");
  Write("Bob/avatar.jpg", "x");
  TProfile Profiles(Root.string());
  Profiles.LoadProfiles();
  // Invalid names are refused, and so are names whose folder already exists, whether or not it
  // holds a profile.
  for (const char* Name : {"", "a:b", "who?", "..", "Anna", "Bob"}) EXPECT_FALSE(Profiles.CreateProfile(Name)) << Name;
  EXPECT_EQ(Profiles.GetProfilesCount(), 1);
  // The existing file, extra line included, is left as it was.
  EXPECT_EQ(Read("Anna/profile.cvp"), "[profile]\nname=Anna\nscoreE1=5\n");
  EXPECT_FALSE(Exists("Bob/profile.cvp"));
}

TEST_F(ProfileTest, CreateFailsWhenTheFolderCannotBeMade) {
  // A regular file sits where the profiles directory should be, so the folder cannot be made and
  // creation returns false without adding an entry.
  Write("file", "a file where the profiles directory should be");
  TProfile Profiles((Root / "file").string());
  EXPECT_FALSE(Profiles.CreateProfile("Anna"));
  EXPECT_EQ(Profiles.GetProfilesCount(), 0);
}

TEST_F(ProfileTest, RandomProfileTakesTheFirstFreeNumber) {
  TProfile Profiles(Root.string());
  ASSERT_TRUE(Profiles.CreateProfileRandom());
  ASSERT_TRUE(Profiles.CreateProfileRandom());
  ASSERT_TRUE(Profiles.CreateProfileRandom());
  // Names are numbered with three digits, zero-padded, counting up from 001.
  EXPECT_EQ(Names(Profiles), (std::vector<std::string>{"New Plr 001", "New Plr 002", "New Plr 003"}));
  // A folder of that name that is no profile is passed over too.
  Write("New Plr 004/notes.txt", "x");
  // Because New Plr 004 already exists as a folder, the next free number is 005.
  ASSERT_TRUE(Profiles.CreateProfileRandom());
  EXPECT_EQ(Profiles.Profile.back().Name, "New Plr 005");
}

TEST_F(ProfileTest, RenameMovesFolderAndRewritesOnlyTheName) {
  // Extra keys and a second section follow the name, so the test checks that only the name line
  // changes.
  AddProfile("Anna", "Anna", "login=anna1\n\n[song00001]\nartist=A\ntitle=T\n");
  TProfile Profiles(Root.string());
  Profiles.LoadProfiles();
  ASSERT_TRUE(Profiles.ChangeProfileName(0, "Anne"));
  EXPECT_EQ(Profiles.Profile[0].Name, "Anna");  // only recorded so far
  EXPECT_TRUE(Exists("Anna/profile.cvp"));
  // Saving applies the pending rename: the folder moves, and Name and Dir follow.
  Profiles.SaveProfiles();
  EXPECT_EQ(Profiles.Profile[0].Name, "Anne");
  EXPECT_EQ(Profiles.Profile[0].Dir, "Anne/");
  EXPECT_FALSE(Exists("Anna"));
  // Only the name line changed; the rest of the text is kept byte for byte.
  EXPECT_EQ(Read("Anne/profile.cvp"), "[profile]\nname=Anne\nlogin=anna1\n\n[song00001]\nartist=A\ntitle=T\n");
}

TEST_F(ProfileTest, UndoBeforeSaveChangesNothing) {
  AddProfile("Anna", "Anna");
  TProfile Profiles(Root.string());
  Profiles.LoadProfiles();
  Profiles.ChangeProfileName(0, "Anne");
  // Undo resets the pending name to the current one, so the save below has nothing to rename.
  Profiles.UndoAllChanges();
  EXPECT_EQ(Profiles.Profile[0].NewName, "Anna");
  Profiles.SaveProfiles();
  EXPECT_EQ(Profiles.Profile[0].Name, "Anna");
  EXPECT_EQ(Read("Anna/profile.cvp"), "[profile]\nname=Anna\n");
  EXPECT_FALSE(Exists("Anne"));
  // With one profile, index 1 is out of range, and so is -1.
  EXPECT_FALSE(Profiles.ChangeProfileName(1, "X"));
  EXPECT_FALSE(Profiles.ChangeProfileName(-1, "X"));
  EXPECT_FALSE(Profiles.UpdateProfileName(0));  // nothing pending
}

TEST_F(ProfileTest, RefusedRenamesChangeNothing) {
  AddProfile("Anna", "Anna");
  AddProfile("Bob", "Bob");
  Write("Carl/avatar.jpg", "x");  // a folder that is no profile
  TProfile Profiles(Root.string());
  Profiles.LoadProfiles();
  const std::string TooLong(300, 'x');  // valid, but no file system takes it
  // The names in turn: an invalid one, a dot name, an existing profile folder, an existing
  // non-profile folder, and one that passes the name check but whose folder rename fails.
  for (const std::string& NewName : {std::string("a:b"), std::string(".."), std::string("Bob"), std::string("Carl"), TooLong}) {
    Profiles.ChangeProfileName(0, NewName);
    // UpdateProfileName returns false, and each check below shows that nothing moved, in memory or
    // on disk.
    EXPECT_FALSE(Profiles.UpdateProfileName(0)) << NewName;
    EXPECT_EQ(Profiles.Profile[0].Name, "Anna");
    EXPECT_EQ(Profiles.Profile[0].Dir, "Anna/");
    EXPECT_EQ(Read("Anna/profile.cvp"), "[profile]\nname=Anna\n");
  }
  // The profile whose folder name was tried is untouched too.
  EXPECT_EQ(Read("Bob/profile.cvp"), "[profile]\nname=Bob\n");
  EXPECT_FALSE(Exists("Carl/profile.cvp"));
}

TEST_F(ProfileTest, DeleteRemovesFilesAndRenumbersSlots) {
  AddProfile("A", "A");
  AddProfile("B", "B");
  AddProfile("C", "C");
  Write("B/avatar.jpg", "x");
  TProfile Profiles(Root.string());
  Profiles.LoadProfiles();
  // DeleteProfile later rewrites this local array, so the store keeps a handle on it, and Slots
  // must outlive any use of Profiles.
  std::array<int, 6> Slots = {0, 2, 2, -1, 1, 0};
  Profiles.SetPlayerSlots(Slots);
  // Index 3 is out of range with three profiles.
  EXPECT_FALSE(Profiles.DeleteProfile(3));
  ASSERT_TRUE(Profiles.DeleteProfile(1));
  EXPECT_EQ(Names(Profiles), (std::vector<std::string>{"A", "C"}));
  // Same result as the first AdjustSlotsAfterDelete case: the slots on 2 move down to 1, and 1 now
  // names C.
  EXPECT_EQ(Slots, (std::array<int, 6>{0, 1, 1, -1, 1, 0}));
  EXPECT_FALSE(Exists("B/profile.cvp"));
  EXPECT_TRUE(Exists("B/avatar.jpg"));  // a folder with other files stays
  ASSERT_TRUE(Profiles.DeleteProfile(0));
  // A held only its profile file, so its whole folder goes.
  EXPECT_FALSE(Exists("A"));
  // With one profile left, the slots that named C (1) drop to 0; -1 stays.
  EXPECT_EQ(Slots, (std::array<int, 6>{0, 0, 0, -1, 0, 0}));
}

TEST_F(ProfileTest, ResolveSlotsAndSkipList) {
  AddProfile("a", "Anna");
  AddProfile("b", "Bob");
  TProfile Profiles(Root.string());
  Profiles.LoadProfiles();
  const std::array<std::string, 6> Names = {"Bob", "", "Anna", "anna", "Bob", "X"};
  std::array<int, 6> Slots{};
  // Names map to indices case-sensitively; empty and unknown names give -1, and a repeated name
  // gives the same index.
  Profiles.ResolvePlayerSlots(Names, Slots);
  EXPECT_EQ(Slots, (std::array<int, 6>{1, -1, 0, -1, 1, -1}));
  Profiles.AddProfileToSkip("Guest");
  EXPECT_TRUE(Profiles.SkipProfile("Guest"));
  // The skip list also matches case-sensitively.
  EXPECT_FALSE(Profiles.SkipProfile("guest"));
}

}  // namespace
