/*
 * Edits one profile's name, login, lock and avatar. The constructor fills the edits from a
 * TProfileForm and shows its avatar. The avatar can be set from the Set button, the context menu
 * or a double-click caught by eventFilter, and removed from the Remove button or the menu.
 * SelectAvatar and RemoveAvatar keep FValues.AvatarPath in step with the picture. Save only
 * accepts; the caller then reads Values(), which copies FValues and overwrites the fields from the
 * edits.
 */
#include "tools/forms/FormProfile.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "tools/forms/Widgets.h"

TFProfile::TFProfile(TToolsServices& AServices, TProfileForm AValues, QWidget* AParent)
    : QDialog(AParent), FServices(AServices), FValues(std::move(AValues)) {
  setWindowTitle("Profile");
  auto* Layout = new QHBoxLayout(this);
  auto* Avatar = new QGroupBox("Avatar (100x100)");
  auto* AvatarLayout = new QVBoxLayout(Avatar);
  FImage = new QLabel;
  FImage->setObjectName("iAvatar");
  FImage->setFixedSize(100, 100);
  FImage->setFrameShape(QFrame::Box);
  FImage->setAlignment(Qt::AlignCenter);
  FImage->setToolTip("Click to select an avatar");
  // The filter catches double-clicks on the label, which has no click signal of its own.
  FImage->installEventFilter(this);
  // With ActionsContextMenu, a right-click lists the two actions added to the label.
  FImage->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* SetAction = new QAction("Set avatar", FImage);
  auto* RemoveAction = new QAction("Remove avatar", FImage);
  FImage->addAction(SetAction);
  FImage->addAction(RemoveAction);
  AvatarLayout->addWidget(FImage, 0, Qt::AlignCenter);
  AvatarLayout->addLayout(
      ButtonRow(this, {{"Set", [this] { SelectAvatar(); }}, {"Remove", [this] { RemoveAvatar(); }}}, false));
  Layout->addWidget(Avatar);

  auto* Right = new QVBoxLayout;
  auto* Settings = new QGroupBox("Settings");
  auto* Form = new QFormLayout(Settings);
  FName = new QLineEdit(FromPath(FValues.Name));
  FName->setObjectName("eName");
  FLogin = new QLineEdit(FromPath(FValues.Login));
  FLogin->setObjectName("eLogin");
  FLocked = new QCheckBox("Locked");
  FLocked->setChecked(FValues.Locked);
  FLocked->setToolTip("Locked mean that profile cannot be delete from game.");
  Form->addRow("Name:", FName);
  Form->addRow("Login:", FLogin);
  Form->addRow(FLocked);
  Right->addWidget(Settings);
  Right->addLayout(ButtonRow(this, {{"Save", [this] { accept(); }}, {"Cancel", [this] { reject(); }}}));
  Layout->addLayout(Right);

  // An avatar file that cannot be loaded is reported and its path cleared, so Values() does not
  // carry it on.
  if (!FValues.AvatarPath.empty() && !ShowAvatar(FromPath(FValues.AvatarPath.string()))) {
    FServices.Prompter->Show(piError, AvatarLoadText);
    FValues.AvatarPath.clear();
  }
  connect(SetAction, &QAction::triggered, this, &TFProfile::SelectAvatar);
  connect(RemoveAction, &QAction::triggered, this, &TFProfile::RemoveAvatar);
}

TProfileForm TFProfile::Values() const {
  // The avatar fields come from FValues, kept current by SelectAvatar and RemoveAvatar; only name,
  // login and lock are read from the widgets.
  TProfileForm Out = FValues;
  Out.Name = ToPath(FName->text());
  Out.Login = ToPath(FLogin->text());
  Out.Locked = FLocked->isChecked();
  return Out;
}

bool TFProfile::ShowAvatar(const QString& AFile) {
  const QPixmap Picture(AFile);
  // A missing or unreadable file gives a null pixmap and leaves the shown picture as it was.
  if (Picture.isNull()) return false;
  // The picture is scaled with its aspect kept, so 200x100 is shown as 100x50.
  FImage->setPixmap(Picture.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return true;
}

// This follows the label's picture, not AvatarPath.
bool TFProfile::HasPicture() const { return !FImage->pixmap().isNull(); }

void TFProfile::SelectAvatar() {
  const QString File = FServices.Prompter->OpenFile("Select an avatar", "JPEG Image File (*.jpg *.jpeg)");
  if (File.isEmpty()) return;
  // On a failed load both the shown picture and the stored path stay unchanged.
  if (!ShowAvatar(File)) {
    FServices.Prompter->Show(piError, AvatarLoadText);
    return;
  }
  FValues.AvatarPath = ToPath(File);
}

void TFProfile::RemoveAvatar() {
  // The stored name stays: saving deletes that file together with the key.
  FImage->clear();
  FValues.AvatarPath.clear();
}

bool TFProfile::eventFilter(QObject* AObject, QEvent* AEvent) {
  // A double-click on the avatar opens the picker and is consumed; all other events go to the base
  // filter.
  if (AObject == FImage && AEvent->type() == QEvent::MouseButtonDblClick) {
    SelectAvatar();
    return true;
  }
  return QDialog::eventFilter(AObject, AEvent);
}
