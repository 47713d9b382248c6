# Kelvano: Einrichten, Bauen, Testen. Jedes Ziel installiert fehlende Debian-Pakete selbst.
.PHONY: all run build test bench fuzz deps deps-fuzz deps-deb deb deb-pruefen clean format lint

# Bauen und Testen; die Werkzeuge der zweiten Zeile zeichnen die Symbole und prüfen Desktop-Eintrag,
# AppStream-Datei, Dateityp und Handbuchseiten
PAKETE      := cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
               libbenchmark-dev qt6-serialport-dev qt6-translations-l10n locales clang-format \
               librsvg2-bin desktop-file-utils appstream shared-mime-info groff-base bsdutils
PAKETE_FUZZ := clang libclang-rt-14-dev
# Debian-Paket: dpkg-shlibdeps und file für die Abhängigkeiten; debootstrap für die Probe
PAKETE_DEB  := dpkg-dev file
PAKETE_PROBE := debootstrap
BAU         ?= build
JOBS        ?= $(shell nproc)
SUDO        := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
FUZZ_ZIELE  ?= $(basename $(notdir $(wildcard fuzz/fuzz_*.cpp)))
FUZZ_MINDESTENS ?= 1800
FUZZ_HOECHSTENS ?= 14400
FUZZ_AUSZEIT ?= 10
FUZZ_HELFER ?= 0

all: build

define pakete_installieren
	@fehlend=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || fehlend="$$fehlend $$p"; \
	done; \
	if [ -n "$$fehlend" ]; then \
	  echo "Installiere:$$fehlend"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$fehlend; \
	fi
endef

deps:
	$(call pakete_installieren,$(PAKETE))
	@# Die Tests prüfen die Zahlformate auch unter deutscher Spracheinstellung
	@locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$$' || $(SUDO) localedef -i de_DE -f UTF-8 de_DE.UTF-8

deps-fuzz: deps
	$(call pakete_installieren,$(PAKETE_FUZZ))

build: deps
	cmake -S . -B $(BAU)/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BAU)/release -j $(JOBS) --target kelvano kelvano-cli

run: build
	$(BAU)/release/kelvano

test: deps
	cmake -S . -B $(BAU)/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVANO_SANITIZE=ON
	cmake --build $(BAU)/test -j $(JOBS)
	cd $(BAU)/test && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure

bench: deps
	cmake -S . -B $(BAU)/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVANO_BENCH=ON
	cmake --build $(BAU)/bench -j $(JOBS) --target kelvano_bench kelvano-cli
	QT_QPA_PLATFORM=offscreen $(BAU)/bench/kelvano_bench $(BENCH_ARGS)

# Baut die libFuzzer-Ziele und lässt eines nach dem anderen laufen (FUZZ_ZIELE=fuzz_gcode wählt
# aus), mit Eingaben bis 64 KB, bis seine Abdeckung in der letzten Hälfte der Laufzeit nicht mehr
# wuchs: frühestens nach FUZZ_MINDESTENS, spätestens nach FUZZ_HOECHSTENS Sekunden. Neue Eingaben
# mit neuer Abdeckung kommen (auf 4 KB gekürzt) nach fuzz/korpus; make test spielt sie ab.
# FUZZ_AUSZEIT: Sekunden Wandzeit je Eingabe, ab denen eine Eingabe als Hänger gilt (auf einer
# belasteten Maschine höher setzen). FUZZ_HELFER: so viele weitere Prozesse je Ziel auf demselben
# Korpus, für Maschinen mit mehr Kernen.
fuzz: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B $(BAU)/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKELVANO_NUR_KERN=ON -DKELVANO_FUZZ=ON -DKELVANO_SANITIZE=ON
	cmake --build $(BAU)/fuzz -j $(JOBS) --target $(FUZZ_ZIELE)
	@for name in $(FUZZ_ZIELE); do \
	  echo "== $$name (mindestens $(FUZZ_MINDESTENS) s)"; \
	  MINDESTENS=$(FUZZ_MINDESTENS) HOECHSTENS=$(FUZZ_HOECHSTENS) AUSZEIT=$(FUZZ_AUSZEIT) \
	    HELFER=$(FUZZ_HELFER) \
	    fuzz/saettigen.sh $(BAU)/fuzz/$$name $(BAU)/fuzz/lauf/$$name fuzz/korpus/$$name || exit 1; \
	done

# Debian-Paket (CPack) im Ordner $(BAU)/deb
deps-deb: deps
	$(call pakete_installieren,$(PAKETE_DEB))

deb: deps-deb
	cmake -S . -B $(BAU)/deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
	cmake --build $(BAU)/deb -j $(JOBS) --target kelvano kelvano-cli kelvano_daten
	cd $(BAU)/deb && cpack -G DEB
	@ls -1 $(BAU)/deb/*.deb

# Installiert das Paket in ein frisches Debian 12 (debootstrap unter $(BAU)/probe, als root)
# und ruft beide Programme darin auf
deb-pruefen: deb
	$(call pakete_installieren,$(PAKETE_PROBE))
	$(SUDO) paket/deb-pruefen.sh $(BAU)/probe $$(ls -1t $(BAU)/deb/*.deb | head -1)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Prüft die Formatierung aller Quelltexte (ändert nichts)
lint: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BAU)
