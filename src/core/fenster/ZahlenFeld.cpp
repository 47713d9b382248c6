// Tastenfilter der Zahlenfelder: jedes getippte Zeichen geht durch ZahlenTastenFilter.
#include "core/fenster/ZahlenFeld.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>

#include "core/MaschinenDaten.h"

namespace kelvano {
namespace {

constexpr const char* ObjektName = "kelvanoZahlenFeld";
// Eigenschaft eines Feldes, dessen Fenster gezeigt wurde und das seither keinen Fokus hatte
constexpr const char* FrischGezeigt = "kelvanoFrischGezeigt";

}  // namespace

ZahlenFeld::ZahlenFeld(QObject* eltern) : QObject(eltern) {
    setObjectName(ObjektName);
}

ZahlenFeld& ZahlenFeld::gemeinsam() {
    QCoreApplication* app = QCoreApplication::instance();
    Q_ASSERT(app);
    auto* filter = app->findChild<ZahlenFeld*>(ObjektName, Qt::FindDirectChildrenOnly);
    if (!filter) filter = new ZahlenFeld(app);
    return *filter;
}

void ZahlenFeld::installieren(QLineEdit* feld) {
    feld->installEventFilter(&gemeinsam());
}

bool ZahlenFeld::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::Show) {
        objekt->setProperty(FrischGezeigt, true);
        return false;
    }
    if (ereignis->type() == QEvent::FocusIn) {
        // Beim Betreten ganz markieren; nachgereicht, damit der Mausklick, der den Fokus
        // brachte, die Markierung nicht gleich wieder aufhebt. Die Rückkehr in ein Fenster
        // lässt die Markierung, wie sie war; das Öffnen des Fensters betritt sein erstes Feld.
        auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
        const bool frisch = objekt->property(FrischGezeigt).toBool();
        if (frisch) objekt->setProperty(FrischGezeigt, false);
        bool kann = objekt->metaObject()->indexOfMethod("selectAll()") >= 0;
        bool rueckkehr = grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason;
        if (kann && (frisch || !rueckkehr))
            QMetaObject::invokeMethod(objekt, "selectAll", Qt::QueuedConnection);
        return false;
    }
    if (ereignis->type() != QEvent::KeyPress) return false;

    auto* taste = static_cast<QKeyEvent*>(ereignis);
    QString text = taste->text();
    // Tasten ohne druckbaren Text (Pfeile, Entf, Tab, Enter, Strg+C ...) bleiben unberührt
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F) return false;

    QString gefiltert;
    for (QChar z : text) {
        int code = ZahlenTastenFilter(z.unicode());
        if (code != 0) gefiltert += QChar(code);
    }
    if (gefiltert == text) return false;
    if (!gefiltert.isEmpty()) {
        // "." wird ",": dieselbe Taste mit dem Komma als Text weiterreichen
        int tastencode = gefiltert.size() == 1 ? gefiltert.at(0).unicode() : taste->key();
        QKeyEvent ersatz(QEvent::KeyPress, tastencode, taste->modifiers(), gefiltert,
                         taste->isAutoRepeat());
        QCoreApplication::sendEvent(objekt, &ersatz);
    }
    return true;
}

}  // namespace kelvano
