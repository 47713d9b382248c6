// Hält die Plattformbibliothek nie leer, solange noch kein Teil ohne Qt darin steht.
namespace kelvano {}
