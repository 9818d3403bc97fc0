#pragma once
// "Profile Manager": the profile folders of the game, with add, modify and delete.
#include <QDialog>
#include <filesystem>
#include <vector>

#include "tools/core/ProfileStore.h"
#include "tools/forms/Services.h"

class QListWidget;

class TFProfileManager : public QDialog {
  Q_OBJECT

 public:
  TFProfileManager(TToolsServices& AServices, std::filesystem::path AProfilesDir, QWidget* AParent = nullptr);

  QListWidget* List() const { return FList; }
  void AddProfile();
  void ModifyProfile();
  void DeleteProfile();

 protected:
  bool eventFilter(QObject* AObject, QEvent* AEvent) override;

 private:
  // Reads the folders again and selects ARow (limited to the list).
  void Relist(int ARow);
  void Report(const TProfileResult& AResult);

  TToolsServices& FServices;
  TToolsProfileStore FStore;
  // The folder of each listed name, at the same position.
  std::vector<TToolsProfile> FListed;
  QListWidget* FList = nullptr;
};
