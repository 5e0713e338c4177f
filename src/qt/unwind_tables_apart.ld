/* The unwind tables are read only when an exception is thrown. They start a
   segment of their own, at a 64 KiB boundary in memory (not in the file):
   the kernel maps the pages of a file around each page touched, 64 KiB at a
   time, and would otherwise map them with the read-only data before them,
   which is read all the time. */
SECTIONS
{
  . = ALIGN(0x10000) + (. & (CONSTANT (MAXPAGESIZE) - 1));
}
INSERT BEFORE .eh_frame_hdr;
