/* Finds where an X window shows one exact colour: the bounding box of its pixels near the first one
 * (the topmost, then leftmost) within a region of the window (client pixels), so that of two figures
 * wearing it one is found, read straight from the X server, so that a moving figure is found within a few
 * milliseconds of the frame it is on. Prints "LEFT TOP RIGHT BOTTOM" and exits 0; exits 1 when no pixel
 * has the colour, 2 on a usage or display error.
 * Usage: find-colour WINDOW-ID R G B LEFT TOP WIDTH HEIGHT */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

/* The 0..255 value of one channel of a pixel, from the visual's mask of that channel. */
static unsigned long channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
    {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
    {
        ++shift;
    }
    const unsigned long max = mask >> shift;
    return ((pixel & mask) >> shift) * 255 / max;
}

static int number(const char* text, long* out)
{
    char* end = NULL;
    *out = strtol(text, &end, 0);
    return end != text && *end == '\0';
}

int main(int argc, char** argv)
{
    long values[8];
    int ok = argc == 9;
    for (int i = 0; ok && i < 8; ++i)
    {
        ok = number(argv[i + 1], &values[i]);
    }
    if (!ok || values[6] <= 0 || values[7] <= 0)
    {
        fprintf(stderr, "usage: %s WINDOW-ID R G B LEFT TOP WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL)
    {
        fprintf(stderr, "find-colour: cannot open the display\n");
        return 2;
    }
    XImage* image = XGetImage(display, (Window)values[0], (int)values[4], (int)values[5], (unsigned)values[6],
                              (unsigned)values[7], AllPlanes, ZPixmap);
    if (image == NULL)
    {
        fprintf(stderr, "find-colour: the window's pixels cannot be read\n");
        XCloseDisplay(display);
        return 2;
    }
    /* Pixels this far from the first one belong to another figure. */
    const long reach = 80;
    long seedX = -1, seedY = -1;
    long left = -1, top = -1, right = -1, bottom = -1;
    for (int y = 0; y < image->height; ++y)
    {
        for (int x = 0; x < image->width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            if ((long)channel(pixel, image->red_mask) != values[1] ||
                (long)channel(pixel, image->green_mask) != values[2] ||
                (long)channel(pixel, image->blue_mask) != values[3])
            {
                continue;
            }
            if (seedX < 0)
            {
                seedX = x;
                seedY = y;
            }
            if (labs(x - seedX) <= reach && labs(y - seedY) <= reach)
            {
                left = left < 0 || x < left ? x : left;
                right = x > right ? x : right;
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    if (left < 0)
    {
        return 1;
    }
    printf("%ld %ld %ld %ld\n", left + values[4], top + values[5], right + values[4], bottom + values[5]);
    return 0;
}
