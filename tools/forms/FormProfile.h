#pragma once
// "Profile": name, login, lock and avatar of one profile.
#include <QDialog>

#include "tools/core/ProfileStore.h"
#include "tools/forms/Services.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TFProfile : public QDialog {
  Q_OBJECT

 public:
  TFProfile(TToolsServices& AServices, TProfileForm AValues, QWidget* AParent = nullptr);

  // The edits' values with the avatar fields.
  TProfileForm Values() const;
  void SelectAvatar();
  void RemoveAvatar();
  bool HasPicture() const;

 protected:
  bool eventFilter(QObject* AObject, QEvent* AEvent) override;

 private:
  // Shows the picture of AFile; false when it cannot be loaded.
  bool ShowAvatar(const QString& AFile);

  TToolsServices& FServices;
  TProfileForm FValues;
  QLabel* FImage = nullptr;
  QLineEdit* FName = nullptr;
  QLineEdit* FLogin = nullptr;
  QCheckBox* FLocked = nullptr;
};
