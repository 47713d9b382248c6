// Info-Fenster: jeder Text hat bei der Fenstergröße vollen Platz.
#include "app/fenster/InfoFenster.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>

namespace kelvano {
namespace {

// Prüft, dass jedes Textfeld so groß ist, wie sein Text verlangt, und ganz im Fenster liegt
void AllesSichtbar(InfoFenster& info) {
    info.show();
    QApplication::processEvents();
    const QList<QLabel*> felder = info.findChildren<QLabel*>();
    ASSERT_EQ(felder.size(), 6);
    for (QLabel* feld : felder) {
        SCOPED_TRACE(feld->objectName().toStdString());
        EXPECT_TRUE(feld->isVisible());
        EXPECT_TRUE(info.rect().contains(feld->geometry())) << feld->geometry().bottom();
        if (feld->wordWrap()) {
            EXPECT_LE(feld->heightForWidth(feld->width()), feld->height());
        } else {
            EXPECT_LE(feld->sizeHint().width(), feld->width());
            EXPECT_LE(feld->sizeHint().height(), feld->height());
        }
    }
    info.close();
}

TEST(InfoFenster, ZeigtJedenTextGanz) {
    {
        InfoFenster info;
        AllesSichtbar(info);
        EXPECT_EQ(info.width(), 420);
    }
    // Auch bei größerer Schrift: das Fenster wächst mit, statt abzuschneiden
    const QFont alt = QApplication::font();
    QFont gross = alt;
    gross.setPointSize(alt.pointSize() * 2);
    QApplication::setFont(gross);
    {
        InfoFenster info;
        AllesSichtbar(info);
        EXPECT_GE(info.width(), 420);
    }
    QApplication::setFont(alt);
}

}  // namespace
}  // namespace kelvano
