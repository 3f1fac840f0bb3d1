BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
FUZZ_TIME ?= 60

.PHONY: run test deps configure program build bench clean fuzz

# Builds the program alone (not the tests and benchmarks) and starts it.
run: program
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-xcb} ./$(BUILD)/kartevo

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	BUILD=$(BUILD) scripts/check-run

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

clean:
	rm -rf $(BUILD)
