BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test deps build bench clean

run: build
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-xcb} ./$(BUILD)/kartevo

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	BUILD=$(BUILD) scripts/check-run

bench: build
	./$(BUILD)/bench/kartevo_bench

deps:
	bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD)
