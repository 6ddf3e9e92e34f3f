#pragma once

#include "app/widgets/text_field.h"
#include "graphics/graphics.h"
#include "platform/keyboard.h"

namespace widgets {

// How many character positions a field has, the cursor's included: the
// longest text that can be typed into it is one less.
int FieldCapacity(const TextField& field);

// Lets the user edit the field's text with the keyboard until Enter (the
// edited text stays) or Esc (the text the field had before comes back).
// Keys already waiting are thrown away first. Each byte is handled by
// itself, so an extended key types the character of its scan code when the
// field has room. The mouse is not looked at; the caller hides the pointer.
void EditField(graphics::Graphics& g, platform::Keyboard& keyboard, TextField& field);

}  // namespace widgets
