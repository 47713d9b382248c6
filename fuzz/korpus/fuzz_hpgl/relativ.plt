in;sp2;pu-40 -40;pr40 0 0 80;pd10.5,3PA;LT;PU1,1
