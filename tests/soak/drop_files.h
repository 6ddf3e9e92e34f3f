#pragma once

#include <string>
#include <string_view>

#include "tests/support/temp_folder.h"

namespace soak {

// What the soak drops on the window. A relative name is a file the soak
// puts in each run's folder (drive C:) before the run; an absolute one is
// the host's own, outside the drives. The first five load.
struct DropFile {
  std::string_view name;
  std::string_view what;
};

inline constexpr DropFile kDropFiles[] = {
    {"valida.pcx", "a PCX of the whole canvas"},
    {"entrada/mini.pcx", "a PCX of 5 by 3 pixels, in a folder"},
    {"colores.png", "a 16-colour PNG"},
    {"entrada/foto.png", "a photo-like truecolour PNG"},
    // A PCX cut short has the rows it holds: this one loads as nothing.
    {"corta.pcx", "a PCX header without its pixels"},
    {"rota.png", "a truecolour PNG cut short"},
    {"enorme.pcx", "a PCX header of 65535 by 65535 pixels"},
    {"nada.pcx", "an empty file"},
    {"carpeta.pcx", "a folder"},
    {"tuberia.pcx", "a FIFO nobody writes into"},
    {"falta.pcx", "a file that is not there"},
    {"/dev/zero", "a device outside the drives"},
    {"/etc/passwd", "a text file outside the drives"},
};

// Puts the relative ones (but the missing one) in the folder, again or
// for the first time.
void PrepareDropFiles(const testing_support::TempFolder& folder);

// The host path a drop step's name stands for in this folder.
std::string DropPath(const testing_support::TempFolder& folder, std::string_view name);

// The files' bytes, for the checks that they are what their names say.
std::string PcxBytes(int width, int height);
std::string IndexedPngBytes(int width, int height);
std::string TruecolourPngBytes(int width, int height);

}  // namespace soak
