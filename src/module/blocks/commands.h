// The commands of title frames, sheet lists and block tools.
#pragma once

void TTitleFrame();
void TTitleList();
void TBlkStatistics();
void TEntOrderInBlk();
void TBlkBasePt();
void TBlkBuild();
void TBlkName();
void TBlkLay();
void TExplodeBlock();
void TExtractEntFromBlock();
void TBlkConv();
void TJointLine();
void TSF3D();
