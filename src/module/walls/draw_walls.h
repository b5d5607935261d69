// TWALL: draws runs of straight and arc walls, and rectangles of walls.
#pragma once

void DrawWalls();
