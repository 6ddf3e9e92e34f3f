#pragma once

#include <string>

namespace app {
struct App;
}  // namespace app

namespace program {

// A file dropped on the window (its host path) goes through the load flow
// as the load button's choice would (files::LoadChosenPicture): the
// question whether to save the picture first, then the load of that file,
// which names the picture after it. A path with no DOS name can be no
// picture: "IMPOSIBLE CARGAR", before any question.
void LoadDroppedFile(app::App& app, const std::string& host_path);

}  // namespace program
