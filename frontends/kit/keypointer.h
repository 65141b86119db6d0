// The keyboard as a pointer. While the program is not reading keys
// (keyboard::reading, machine/keyboard.h), the arrow keys and the keypad's
// move the driver's pointer one pixel, eight with Shift, Space holds the
// left button while it is held and Enter is one click; those keys then
// never reach the PC's keyboard buffer, so a later text field does not get
// them. While the program reads keys, every key is its text, as ever.
//
// A front end maps its host's keys onto these and applies what comes back:
// the move through the mouse driver as a mouse's move (move), so that the
// driver's range, the program's hit tests and the rubber band treat it as
// they treat the mouse's, and the buttons through its presses
// (frontends/kit/presses.h), so that a click is kept until the program has
// seen it.
#pragma once

class keypointer {
public:
    enum class key { other, left, right, up, down, space, enter };
    static constexpr int step = 1;     // pixels an arrow moves the pointer
    static constexpr int bigstep = 8;  // with Shift
    static constexpr int leftbutton = 1;

    struct effect {
        int dx = 0, dy = 0;           // the pointer's move
        int press = 0, release = 0;   // the driver's button bits pressed, then let go
    };

    // A key went down (repeat: held, the host repeating it): true when it
    // is the pointer's, what it does in e; false when it goes on to the
    // program as the key it is.
    bool pressed(key k, bool shift, bool repeat, effect& e);
    void released(key k, effect& e);       // a key came up: Space lets the button go if it held it
    bool holding() const { return held; }  // Space holds the left button

    static void move(const effect& e, int& x, int& y);  // the host's pointer moved by e, the driver keeping it in range; where it is now

private:
    bool held = false;
};
