#pragma once
// The application's pictures that screens size views to (image views made from a picture, the
// raised centre button, the guide's pages and the rank badges): their sizes in points, given to
// the platform's named images at launch, and those whose frames the screens give, so that a
// picture of the screen shows each at its size. There is no artwork; a named picture is a
// generated stand-in of its size, the pictures that texts lie on in a ground those texts read on.
// Pictures without a size stretch into the frames they get.

// Registers every size of the table with kit::Image; safe to call again.
void registerBundlePictures();
