#pragma once

#include <string>
#include <utility>

#include "app/app.h"
#include "app/picture_change.h"
#include "app/texts.h"

namespace app {

// The picture's name and its mark in the window's title. The window is told
// only when the text changes, so marking on every pass of a held button
// costs a comparison.
inline void ShowWindowTitle(App& app) {
  std::string document = WindowTitle(app.state.picture_name, app.state.picture_change);
  if (document == app.state.window_title) return;
  app.machine.display.SetTitle(document, kProgramName);
  app.state.window_title = std::move(document);
}

// The picture now holds, or no longer holds, changes that no file keeps.
inline void SetPictureChange(App& app, PictureChange change) {
  if (app.state.picture_change == change) return;
  app.state.picture_change = change;
  ShowWindowTitle(app);
}

inline void MarkPictureChanged(App& app) {
  SetPictureChange(app, PictureChange::Changed);
}

}  // namespace app
