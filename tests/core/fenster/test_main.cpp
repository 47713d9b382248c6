// Hauptprogramm der Fenstertests: eine QApplication für alle Tests, ohne Bildschirm.
#include <gtest/gtest.h>

#include <QApplication>

namespace {

// Die Bildschirmlose Plattform meldet bei jedem Fenster, was sie nicht kann; das ist kein Fehler
void Meldungen(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
    if (text.startsWith("This plugin does not support")) return;
    qt_message_output(art, ort, text);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Meldungen);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
