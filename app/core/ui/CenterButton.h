#pragma once
// Leaves the tab bar's raised centre post button unselected, as the screens that hide the post
// tab do when they appear or go.
void deselectCenterButton();
