// Hilfe, Version, kurzer Aufruf und die Wahl des Unterbefehls von kelvano-cli.
#include "app/cli/Unterbefehle.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace kelvano {
namespace {

// The same prefix that ErsteZeile strips is added again by KurzerAufruf in front of its first
// line, so the two always agree on the text.
constexpr std::string_view AufrufAnfang = "Aufruf: ";

// Erste Zeile eines Aufruftexts ohne "Aufruf: "
std::string_view ErsteZeile(std::string_view aufruf) {
    // A text without the prefix is kept unchanged; for example "Aufruf: X a b\n  more" becomes "X
    // a b".
    if (aufruf.starts_with(AufrufAnfang)) aufruf.remove_prefix(AufrufAnfang.size());
    // If there is no newline, find returns npos and substr keeps the rest, so a one-line text is
    // returned whole.
    return aufruf.substr(0, aufruf.find('\n'));
}

// This is a linear search by exact name, and with duplicate names the first entry wins; it returns
// nullptr when nothing matches.
const Unterbefehl* Suchen(std::span<const Unterbefehl> befehle, const std::string& name) {
    auto it = std::find_if(befehle.begin(), befehle.end(),
                           [&](const Unterbefehl& b) { return name == b.name; });
    // The pointer points into the caller's span and is only valid as long as that storage lives.
    return it == befehle.end() ? nullptr : &*it;
}

bool IstHilfe(const std::string& a) {
    return a == "-h" || a == "--help";
}

}  // namespace

std::string VersionsZeile() {
    return std::string("kelvano-cli ") + KELVANO_VERSION;
}

std::string KurzerAufruf(std::span<const Unterbefehl> befehle) {
    std::string text;
    for (const Unterbefehl& b : befehle) {
        // The first entry gets "Aufruf: " and each later one gets eight spaces, the width of that
        // prefix, so the lines align. With an empty span the text holds only the closing line.
        text += text.empty() ? AufrufAnfang : std::string_view("        ");
        text += ErsteZeile(b.aufruf);
        text += '\n';
    }
    text += "Alle Befehle und Optionen: kelvano-cli --help\n";
    return text;
}

std::string Hilfe(std::span<const Unterbefehl> befehle) {
    std::string text = VersionsZeile() +
                       ": Zeichnungen einlesen, G-Code schreiben und die Maschine fahren, "
                       "ohne Fenster\n";
    // Each full usage text follows a blank line, and nothing is added after it, so each text
    // brings its own line ending.
    for (const Unterbefehl& b : befehle) {
        text += '\n';
        text += b.aufruf;
    }
    text +=
        "\nAllgemeine Optionen:\n"
        "  -h, --help  diese Hilfe; \"kelvano-cli BEFEHL --help\" zeigt nur den Befehl\n"
        "  --version   die Version\n"
        "  --ruhig     kein Fortschritt auf dem Terminal (an beliebiger Stelle)\n"
        "Meldungen und Fortschritt gehen auf die Standardfehlerausgabe; den Fortschritt gibt es\n"
        "nur, wenn sie ein Terminal ist.\n"
        "Rückgabewerte: 0 fertig, 1 Fehler beim Lesen oder Schreiben oder Fahrt angehalten,\n"
        "2 falscher Aufruf. Mehr in \"man kelvano-cli\".\n";
    return text;
}

int CliAusfuehren(std::span<const Unterbefehl> befehle, std::vector<std::string> args) {
    // std::remove moves every argument other than "--ruhig" forward in order and returns the start
    // of the leftover tail, so any number of occurrences in any position are dropped; erase then
    // cuts off the tail.
    const auto ruhig = std::remove(args.begin(), args.end(), "--ruhig");
    const bool still = ruhig != args.end();
    args.erase(ruhig, args.end());
    // An argument list that held only "--ruhig" also counts as empty here.
    if (args.empty()) {
        std::fputs(KurzerAufruf(befehle).c_str(), stderr);
        return 2;
    }
    // Only the first argument is checked here; "-h" after a command name is handled further down.
    if (IstHilfe(args[0])) {
        std::fputs(Hilfe(befehle).c_str(), stdout);
        return 0;
    }
    if (args[0] == "--version") {
        std::puts(VersionsZeile().c_str());
        return 0;
    }
    const Unterbefehl* befehl = Suchen(befehle, args[0]);
    if (!befehl) {
        std::fprintf(stderr, "Unbekannter Befehl: %s\n%s", args[0].c_str(),
                     KurzerAufruf(befehle).c_str());
        return 2;
    }
    // The command name is dropped, so the command receives only its own arguments.
    args.erase(args.begin());
    // A help option anywhere among the command's arguments wins over running it. The usage text
    // then goes to stdout with 0, not to stderr with 2.
    if (std::any_of(args.begin(), args.end(), IstHilfe)) {
        std::fputs(befehl->aufruf, stdout);
        return 0;
    }
    // still turns the progress line off; the object must outlive the command call, so it is held
    // locally until the return.
    auto fortschritt = Fortschrittszeile::AufStandardfehler(still);
    return befehl->ausfuehren(args, *fortschritt);
}

}  // namespace kelvano
