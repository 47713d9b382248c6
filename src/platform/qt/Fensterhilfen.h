// Kleine Fensterhilfen: Maus freigeben und Fenster im Vordergrund halten.
#pragma once

class QWidget;

namespace kelvano {

// Gibt einen festgehaltenen Mauszeiger wieder frei (unter Linux gibt es keine Taskleiste,
// die wieder gezeigt werden müsste)
void MausFreigeben();
// Hält ein Fenster über allen anderen, ohne es zu verschieben oder seine Größe zu ändern
void FensterImVordergrund(QWidget* fenster);

}  // namespace kelvano
