# Kelvano: Einrichten, Bauen, Testen. Jedes Ziel installiert fehlende Debian-Pakete selbst.
.PHONY: all run build test bench fuzz deps deps-fuzz clean format lint

PAKETE      := cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
               libbenchmark-dev qt6-serialport-dev qt6-translations-l10n locales clang-format
PAKETE_FUZZ := clang libclang-rt-14-dev
BAU         ?= build
JOBS        ?= $(shell nproc)
SUDO        := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
FUZZ_ZEIT   ?= 120
FUZZ_ZIELE  ?= fuzz_*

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

# Baut die libFuzzer-Ziele; jedes läuft FUZZ_ZEIT Sekunden auf seinem Korpus (FUZZ_ZIELE wählt aus),
# mit Eingaben bis 64 KB. Die Korpora selbst spielt schon make test ab.
fuzz: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B $(BAU)/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKELVANO_NUR_KERN=ON -DKELVANO_FUZZ=ON -DKELVANO_SANITIZE=ON
	cmake --build $(BAU)/fuzz -j $(JOBS)
	@for ziel in $(BAU)/fuzz/$(FUZZ_ZIELE); do \
	  name=$$(basename $$ziel); mkdir -p $(BAU)/fuzz/korpus/$$name; \
	  echo "== $$name ($(FUZZ_ZEIT) s)"; \
	  $$ziel -max_total_time=$(FUZZ_ZEIT) -timeout=10 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix=$(BAU)/fuzz/ \
	    $(BAU)/fuzz/korpus/$$name fuzz/korpus/$$name || exit 1; \
	done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Prüft die Formatierung aller Quelltexte (ändert nichts)
lint: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BAU)
