// Selbst gezeichnete Bilder der Knöpfe (Lupen, Punkte, Objekte, Maschine).
#pragma once

#include <QIcon>
#include <QString>

namespace kelvano {

// Bild eines Knopfes nach seinem Objektnamen ("ZommPlusBTN", "PunktPlusBTN", ...)
QIcon KnopfSymbol(const QString& objektName);

}  // namespace kelvano
