// The mode of TInsColu that drags a column to each of its places.
#pragma once

class CColumnDlg;

void InsertColumnsAtPoint(CColumnDlg& dialog);
