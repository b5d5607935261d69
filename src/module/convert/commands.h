// The commands that bring plans drawn elsewhere into walls, columns and openings, and clean drawings up.
#pragma once

void TConvKyv();
void TRemoveDupObj();
void PC2z73();
void TBuildOutLine();
void TCutDrawing();
void TBindReference();
void TSavexe();
