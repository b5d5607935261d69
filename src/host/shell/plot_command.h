// PLOT: the current layout, or a window or the whole of the model, to a PDF of vector graphics.
#pragma once

void RegisterPlotCommand();
