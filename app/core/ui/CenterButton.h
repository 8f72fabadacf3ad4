#pragma once
// The tab bar's raised centre post button as the screens off the post tab leave it.

// Leaves the centre button unselected, as the screens that hide the post tab do when they appear or go.
void deselectCenterButton();
// Hides or shows the centre button (screens that hide the tab bar hide it too).
void setCenterButtonHidden(bool hidden);
// The appearance of a screen off the post tab: the centre button unselected and no screen kept as the
// delegate's main view (the one the social managers and overlays call back).
void appearOffPostTab();
