#pragma once

#include <QPixmap>

// Small pictures drawn by the program itself, shared by its windows.

// An eye: shows or masks a password. `width` by two thirds of it.
QPixmap EyePicture(int width = 24);
// Two chain links: opens an address.
QPixmap LinkPicture();
// An envelope: writes a mail.
QPixmap MailPicture();
// A telephone handset: dials a number.
QPixmap PhonePicture();
// Two arrows chasing each other round a circle, in white for a button's blue face: reads the
// list again.
QPixmap RefreshPicture();
