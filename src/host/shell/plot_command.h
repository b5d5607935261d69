// PLOT: the current layout, or a window or the whole of the model, to a PDF of vector graphics. PAGESETUP: the paper
// that the current layout is laid out on.
#pragma once

void RegisterPlotCommand();
