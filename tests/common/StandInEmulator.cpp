// A stand-in for an emulator in the play-test tests: `StandInEmulator RECORD_FOLDER ROM` writes
// its arguments, one per line, to RECORD_FOLDER/NAME.args and a copy of ROM to
// RECORD_FOLDER/NAME.rom, NAME being the name of the folder ROM lies in (each run gets a folder
// of its own). While RECORD_FOLDER/hold exists it keeps running, so that a test can look at a
// running emulator, then ends. Plain C++, so that it runs wherever the programs do.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    namespace fs = std::filesystem;
    const fs::path record = fs::path(argv[1]);
    const fs::path rom = fs::path(argv[argc - 1]);
    const fs::path name = record / rom.parent_path().filename();
    {
        std::ofstream arguments(fs::path(name).concat(".args"), std::ios::binary);
        for (int n = 1; n < argc; ++n)
            arguments << argv[n] << '\n';
    }
    std::error_code error;
    fs::copy_file(rom, fs::path(name).concat(".rom.part"), error);
    if (error)
        return 3;
    // The copy is named as finished only once it is whole.
    fs::rename(fs::path(name).concat(".rom.part"), fs::path(name).concat(".rom"), error);
    const auto latest = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (fs::exists(record / "hold") && std::chrono::steady_clock::now() < latest)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 0;
}
