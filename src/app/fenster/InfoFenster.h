// Das Fenster "Info": Versionstext, Beschreibung, Warnung und Haftungsausschluss.
#pragma once

#include <QDialog>

namespace kelvano {

class InfoFenster : public QDialog {
    Q_OBJECT
  public:
    explicit InfoFenster(QWidget* eltern = nullptr);
    static QString VersionsText();
};

}  // namespace kelvano
