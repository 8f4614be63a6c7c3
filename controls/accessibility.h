#pragma once
// What screen readers learn of the dials and pins: a dial is a dial, a pin a check box that
// is checked while up. Their names and descriptions are set by the controls themselves.

// Registers the controls' accessible interfaces; safe to call more than once.
void InstallControlsAccessibility();
