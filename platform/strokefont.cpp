// Stroked fonts (not yet built).
