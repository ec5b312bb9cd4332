// Nothing of its own: this file only gives the libraries' precompiled header a target to be built by.
