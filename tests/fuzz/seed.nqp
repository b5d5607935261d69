<?xml version="1.0" encoding="UTF-8"?>
<Project version="1">
  <Group name="楼层">
    <Floor name="plan.dxf" floors="-1~3,5" height="3000" inFrame="true" base="0,0,0" lower="0,0,0" upper="9,9,0"/>
  </Group>
  <Group name="图纸"><Group name="平面图"><File name="plan.dxf"/></Group></Group>
</Project>
