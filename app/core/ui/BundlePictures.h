#pragma once
// The application's pictures that screens size views to (image views made from a picture, the
// raised centre button, the guide's pages and the rank badges): their sizes in points, given to
// the platform's named images at launch. There is no artwork; a named picture is a transparent
// stand-in of its size. Pictures that screens only place in frames of their own need no size.

// Registers every size of the table with kit::Image; safe to call again.
void registerBundlePictures();
