#pragma once
// Texts that would run into a neighbour or off the screen are made smaller rather than moved:
// the places stay where the layout puts them.
#include <initializer_list>

namespace platform {
class Text;
}

namespace views {

// Scales the texts alike, each about its own anchor, so that what measures `width` points at
// full size fits in `room`; never enlarges. Returns the scale.
double shrinkToFit(std::initializer_list<platform::Text*> texts, double width, double room);

// Moves the text's anchor across to ax (0 left edge, 1 right edge) without moving the text,
// so that a later shrink keeps that edge in place.
void pinEdge(platform::Text* text, double ax);

} // namespace views
