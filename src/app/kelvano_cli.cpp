// Kommandozeilenprogramm auf demselben Kern: Stapelarbeit ohne Fenster.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argv;
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: kelvano-cli import QUELLE -o ZIEL.KLW [--verbinden] [--einstellungen DATEI]\n");
        return 2;
    }
    return 2;
}
