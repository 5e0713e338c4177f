#pragma once

#include <QIcon>

// The program's icon in the sizes drawn for it, each read as the PNG it is
// when it is asked for. QIcon's own engine, given files, leaves their format
// to be guessed (see image_file.h).
QIcon programIcon();
