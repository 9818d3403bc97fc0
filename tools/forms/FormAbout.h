#pragma once
// "About": the tools' version and a little colour play.
#include <QDialog>

class QLabel;
class QTimer;

class TFormAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAbout(QWidget* AParent = nullptr);
  bool Playing() const;

 private:
  void ToggleColors();
  void Tick();

  QTimer* FTimer = nullptr;
};
