<?xml version="1.0" encoding="UTF-8"?>
<Project version="1">
  <Group name="楼层"/>
  <Group name="图纸">
    <Group name="平面图"/>
    <Group name="立面图"/>
    <Group name="剖面图"/>
    <Group name="详图"/>
  </Group>
</Project>
