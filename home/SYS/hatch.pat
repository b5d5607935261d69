; Hatch patterns beyond the host's own, in millimetres of paper. After "*name,description", each line is a family of
; strokes: angle, origin x and y, shift along the stroke, spacing, dashes.
*DASH,虚线
0, 0,0, 3,3, 3,-3
*SQUARE,小方块
0, 0,0, 0,3, 3,-3
90, 0,0, 0,3, 3,-3
*石材,石材
45, 0,0, 0,4
45, 2.828427,0, 0,4, 2,-1
*金属,金属
45, 0,0, 0,3
45, 1,0, 0,3
*多孔材料,多孔材料
45, 0,0, 0,2
135, 0,0, 0,2
*夯实土壤,夯实土壤
0, 0,0, 6,6, 6,-6
0, 0,2, 6,6, 6,-6
0, 0,4, 6,6, 6,-6
90, 1,5, 6,6, 6,-6
90, 3,5, 6,6, 6,-6
90, 5,5, 6,6, 6,-6
*地砖,方形地砖
0, 0,0, 0,6
90, 0,0, 0,6
*木地板,条形木地板
0, 0,0, 0,1.5
90, 0,0, 1.5,6, 1.5,-1.5
