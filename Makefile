BUILD ?= build
JOBS ?= $(shell nproc)
TESTJOBS ?= $(shell echo $$(($(JOBS) + 1)))
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
FUZZ_TIME ?= 60
SANITIZE_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
SANITIZE_TESTS ?= test_commands test_tools

.PHONY: run test deps configure program build bench clean fuzz sanitize release

# Builds the program alone (not the tests and benchmarks) and starts it.
run: program
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-xcb} ./$(BUILD)/kartevo

# The window tests spend much of their time waiting for timers and for their
# X server: one test more than there are cores keeps the cores busy. The start
# check of `make run` (ten seconds of waiting) runs beside the tests, in a home
# of its own so that the program's settings meet no test's.
test: build
	@heim="$$(mktemp -d)"; \
	HOME="$$heim" XDG_CONFIG_HOME="$$heim/.config" XDG_DATA_HOME="$$heim/.local/share" BUILD=$(BUILD) \
	  scripts/check-run >"$$heim/check-run.log" 2>&1 & start=$$!; \
	(cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(TESTJOBS)); tests=$$?; \
	wait $$start; lauf=$$?; cat "$$heim/check-run.log"; rm -rf "$$heim"; \
	[ $$tests -eq 0 ] && [ $$lauf -eq 0 ]

bench: build
	./$(BUILD)/bench/kartevo_bench

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

program: configure
	cmake --build $(BUILD) -j $(JOBS) --target kartevo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds the fuzz targets with clang 19 in build-fuzz and runs each for
# FUZZ_TIME seconds over its corpus (e.g. make fuzz FUZZ_TIME=300).
fuzz:
	FUZZ_TIME=$(FUZZ_TIME) FUZZ_JOBS=$(JOBS) bash scripts/fuzz

# Builds the given test programs in $(SANITIZE_BUILD) with the address and
# undefined-behaviour checks (g++) and runs them; GTEST_FILTER picks cases, e.g.
#   make sanitize SANITIZE_TESTS=test_commands GTEST_FILTER='UndoZwischenKlicks.*'
# The leak check at exit is off (as in scripts/fuzz): the object store's records
# are still held there when the tables that point to them are already gone.
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_BENCH=OFF -DKV_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target $(SANITIZE_TESTS)
	@fehler=0; for t in $(SANITIZE_TESTS); do \
	  echo "sanitize: $$t"; \
	  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="$${ASAN_OPTIONS:-detect_leaks=0}" \
	    UBSAN_OPTIONS="$${UBSAN_OPTIONS:-print_stacktrace=1}" \
	    ./$(SANITIZE_BUILD)/tests/$$t --gtest_brief=1 || fehler=1; \
	done; exit $$fehler

# Builds everything with the Release flags (-O3) in $(RELEASE_BUILD), where
# the optimiser warns about what it cannot bound; any warning stops the build.
# Run it before each submission (CI builds with RelWithDebInfo).
release: deps
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD)
