#pragma once

namespace app {

// Whether the picture holds changes that no file keeps: anything drawn,
// undone or recoloured since it was last saved whole or loaded whole, or
// since the start or a new picture. The window's title marks it.
enum class PictureChange { Unchanged, Changed };

}  // namespace app
